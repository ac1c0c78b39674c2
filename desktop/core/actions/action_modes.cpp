// Acting on one item by the request's mode: destroy (asked once), copy,
// restore, and move by the templates rule and the destination's location kind.
#include "desktop/core/actions/action_references.h"
#include "desktop/core/actions/action_run.h"
#include "desktop/core/actions/filing_check.h"
#include "desktop/core/actions/move_rules.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/message_routine.h"

namespace ordano::desktop {

namespace {

constexpr WORD kMsgDestroyQuestion = 465;
constexpr WORD kMsgTemplateOnIcon = 468;
constexpr WORD kCaptionDestroying = 603;
constexpr char kMoreItems[] = " (+......)";
constexpr WORD kNameCheck = 1;

// CFMOVECOPY; a failed call leaves the destination as it was asked for, so
// that a retry after a rename goes to the same place.
bool store_move_copy(ActionRun& run, char mode) {
    const ObjectReference asked = run.destination;
    if (run.s.links.cf.move_copy(&run.source, &run.destination, static_cast<WORD>(mode), kNameCheck, nullptr))
        return true;
    run.destination = asked;
    return false;
}

void destroy(ActionRun& run, ItemState& item) {
    DesktopState& s = run.s;
    const HWND window = run.request.source;
    item.handled = true;
    if (!run.asked) {
        run.asked = true;
        s.last_error = kMsgDestroyQuestion;
        const std::string name = item.title + kMoreItems;
        if (show_message(s, window, kCaptionDestroying, name.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
            IDYES) {
            run.ended = true; // the marks are cleared at the end
            return;
        }
        show_wait_cursor();
    }
    if (s.links.cf.destroy_object(&run.source)) {
        remove_from_source(run, item);
    } else {
        s.last_error = s.links.cf.get_error();
        show_message(s, window, kCaptionDestroying, item.title.c_str(), MB_ICONHAND);
    }
    s.last_error = 0;
}

// The older backup copy that a move into the wastebasket window replaced.
void remove_replaced_item(ActionRun& run) {
    const std::string dos_name = field_text(run.destination.header_name);
    if (HLOCAL older = find_by_dos_name(run.request.target_window, dos_name.c_str()); older != 0)
        remove_item(run.request.target_window, older);
}

void move(ActionRun& run, ItemState& item) {
    DesktopState& s = run.s;
    const HWND source = run.request.source;
    const DWORD from = window_location(source);
    switch (template_rule(from, item.kind, run.requested, run.request.target_item != 0)) {
    case TemplateRule::refused: s.last_error = kMsgTemplateOnIcon; return;
    case TemplateRule::passed_over:
        // Only a drop into a window is followed by the template drop (1049),
        // which takes the mark; after a command the mark ends with the step.
        item.handled = true;
        item.passed_over = run.request.target_window != 0;
        return;
    case TemplateRule::none: break;
    }
    const MovePlan plan = plan_move({.source_location = from,
                                     .requested_location = run.requested,
                                     .to_recorded_place = is_recorded_old_place(run.destination),
                                     .target_item_in_main_window = run.target_holder == s.main_window,
                                     .target_window = run.request.target_window != 0});
    if (!plan.move) {
        item.handled = true;
        return;
    }
    if (plan.filing_check && !item.filing_checked) {
        item.filing_checked = true;
        switch (filing_check(s, source, run.destination, run.source, item.filed_elsewhere)) {
        case FilingResult::failed: return;
        case FilingResult::cancelled: item.handled = true; return;
        case FilingResult::go_on: break;
        }
    }
    item.done = store_move_copy(run, 'm');
    if (!item.done) return;
    item.announce = plan.announce;
    if (plan.replace_backup) remove_replaced_item(run);
}

} // namespace

void show_wait_cursor() { SetCursor(LoadCursor(0, IDC_WAIT)); }

void remove_from_source(ActionRun& run, ItemState& item) {
    // Nothing goes on naming a freed record.
    if (run.s.current_item == item.item) run.s.current_item = 0;
    remove_item(run.request.source, item.item);
    item.removed = true;
}

void act_by_mode(ActionRun& run, ItemState& item) {
    switch (run.request.mode) {
    case kActionDestroy: destroy(run, item); break;
    case kActionCopy: item.done = store_move_copy(run, 'c'); break;
    case kActionRestore:
        item.done = store_move_copy(run, 'm');
        item.announce = item.done;
        break;
    default: move(run, item); break;
    }
}

} // namespace ordano::desktop
