#include "desktop/core/actions/item_action.h"

#include "desktop/core/items/item_store.h"
#include "desktop/core/selection/item_selection.h"

namespace ordano::desktop {

namespace {

// Templates dragged from the templates window into a window are left marked:
// the drop creates new objects from them.
bool passed_over_as_template(const ActionRequest& r, HLOCAL item) {
    const DWORD destination = r.target_window != 0 ? window_location(r.target_window) : r.location;
    return r.target_item == 0 && window_location(r.source) == kLocationTemplates &&
           (item_kind(item) & kMaskDocumentsAndCompartments) != 0 && destination != kLocationTemplates &&
           !in_wastebasket(destination);
}

} // namespace

void item_action(DesktopState& s, const ActionRequest& request) {
    bool acted_on = false;
    for (HLOCAL item : window_items(request.source)) {
        if (!item_selected(item) || !item_busy(item) || (item_kind(item) & request.mask) == 0) continue;
        if (passed_over_as_template(request, item)) continue;
        set_item_busy(item, false);
        repaint_item(request.source, item);
        acted_on = true;
    }
    if (acted_on) MessageBeep(0);
}

} // namespace ordano::desktop
