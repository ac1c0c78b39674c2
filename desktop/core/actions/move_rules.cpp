#include "desktop/core/actions/move_rules.h"

#include "desktop/core/items/item_record.h"

namespace ordano::desktop {

TemplateRule template_rule(DWORD source_location, WORD item_kind, DWORD requested_location, bool target_item) {
    if (source_location != kLocationTemplates || (item_kind & kMaskDocumentsAndCompartments) == 0 ||
        requested_location == kLocationTemplates || in_wastebasket(requested_location))
        return TemplateRule::none;
    return target_item ? TemplateRule::refused : TemplateRule::passed_over;
}

MovePlan plan_move(const MoveSituation& m) {
    const bool from_waste_or_desktop =
        m.source_location == kLocationWastebasket || m.source_location == kLocationDesktop;
    switch (LOWORD(m.requested_location)) {
    case kLocationDrive: return {.move = true};
    case kLocationArchive:
    case kLocationSecondArchive:
    case kLocationTemplates:
        if (!from_waste_or_desktop) return {.move = true};
        return {.move = true,
                .filing_check = m.to_recorded_place || m.target_item_in_main_window,
                .announce = true};
    case kLocationDesktop: return {.move = true, .announce = !m.target_window};
    case kLocationWastebasket:
        if (m.source_location == kLocationWastebasket) return {};
        return {.move = true, .announce = !m.target_window, .replace_backup = m.target_window};
    default: return {};
    }
}

} // namespace ordano::desktop
