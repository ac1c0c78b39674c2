// The menu commands that act on the selected items: each marks them for
// transit, runs the item action without a target, and sets the menu states.
#include "desktop/core/actions/item_commands.h"

#include "desktop/core/actions/item_action.h"
#include "desktop/core/commands/menu_states.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/selection/item_selection.h"

namespace ordano::desktop {

namespace {

enum ItemCommand : WORD { kFile = 1103, kDelete = 1104, kToDesktop = 1108, kRestore = 1114 };

// The wastebasket window shows the place whose location kind has the wastebasket bit.
bool shows_wastebasket(HWND window) {
    const HLOCAL shown = window_shown_item(window);
    return item_kind(shown) == kItemPlace && in_wastebasket(item_location(shown));
}

ActionRequest command_request(HWND window, WORD command) {
    ActionRequest r{.source = window};
    switch (command) {
    case kFile: r.mask = kMaskDocumentsAndCompartments, r.location = kLocationArchive; break;
    case kDelete:
        r.mask = kMaskStored;
        if (shows_wastebasket(window)) r.mode = kActionDestroy;
        else r.location = kLocationWastebasket;
        break;
    case kToDesktop: r.mask = kMaskStored, r.location = kLocationDesktop; break;
    case kRestore: r.mask = kMaskDocumentsAndCompartments, r.mode = kActionRestore; break;
    default: break;
    }
    return r;
}

} // namespace

void run_item_command(DesktopState& s, HWND window, WORD command) {
    const ActionRequest request = command_request(window, command);
    if (request.mask == 0) return;
    mark_for_transit(s, window, true, request.mask);
    item_action(s, request);
    set_menu_states(s, window);
}

} // namespace ordano::desktop
