// The item action's walk over the source's marked items: the request
// resolved into references once, each item acted on (and sent round again
// after a rename or a lock question), then shown where it went.
#include "desktop/core/actions/item_action.h"

#include "desktop/core/actions/action_references.h"
#include "desktop/core/actions/action_run.h"
#include "desktop/core/actions/object_notices.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/items/zoom.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/selection/item_selection.h"

namespace ordano::desktop {

namespace {

constexpr int kNextItemStep = 10;
constexpr int kWindowTitleSize = 41;
constexpr WORD kMsgPathTooLong = 325;

HLOCAL slot_item(HWND window, int slot) {
    LockedWindow w(window_record(window));
    return w ? w->items[slot] : 0;
}

bool is_marked(HLOCAL item, WORD mask) { return item_in_transit(item) && (item_kind(item) & mask) != 0; }

void clear_marks(ActionRun& run) {
    mark_for_transit(run.s, run.request.source, false, run.request.mask);
    UpdateWindow(run.request.source);
}

// Step 1: the references and where new items go; false when there is nothing to do.
bool resolve(ActionRun& run) {
    const ActionRequest& r = run.request;
    run.source = source_place(r.source);
    if (r.target_item != 0) {
        run.target_holder = item_holder(r.target_item);
        if (window_record(run.target_holder) == 0) return false;
        const auto destination = destination_at_item(run.target_holder, r.target_item);
        if (!destination) {
            const std::string title = item_title(r.target_item);
            show_error(run.s, kMsgPathTooLong, r.source, kCaptionNone, title.c_str(), MB_ICONHAND);
            run.s.last_error = 0;
            return false;
        }
        run.destination = *destination;
        run.requested = item_location(r.target_item);
        run.target_icon = item_icon_rect(run.target_holder, r.target_item);
    } else if (r.target_window != 0) {
        run.destination = destination_in_window(r.target_window);
        run.requested = window_location(r.target_window);
        run.point = r.point;
        ScreenToClient(r.target_window, &run.point);
    } else {
        run.destination = destination_at_location(r.location);
        run.requested = r.location;
        if (r.location == 0 && (r.mode == kActionMove || r.mode == kActionCopy)) return false;
    }
    return true;
}

bool target_full(ActionRun& run) {
    const HWND target = run.request.target_window;
    if (target == 0 || count_items(target, kMaskAll) < kWindowSlots) return false;
    char title[kWindowTitleSize] = {};
    GetWindowText(target, title, sizeof title);
    show_error(run.s, kMsgWindowFull, run.request.source, kCaptionNone, title, MB_ICONHAND);
    return true;
}

// Step 4: the item shown where it went, and gone from where it was.
void show_where_it_went(ActionRun& run, ItemState& item) {
    DesktopState& s = run.s;
    const ActionRequest& r = run.request;
    if (r.target_window != 0) {
        const std::string title = field_text(run.destination.obj_name);
        const std::string dos_name = field_text(run.destination.header_name);
        const HLOCAL made =
            copy_item_into_window(s, r.source, item.item, r.target_window, title.c_str(), dos_name.c_str(), run.point);
        if (made == 0) {
            // The object is at its destination all the same: a moved item
            // still leaves the source below; nothing more is acted on.
            run.ended = true;
        } else {
            select_item(s, r.target_window, made, true);
            UpdateWindow(r.target_window);
            run.point.x = static_cast<INT>(run.point.x + kNextItemStep);
            run.point.y = static_cast<INT>(run.point.y + kNextItemStep);
        }
    } else if (r.target_item != 0 && !item.filed_elsewhere) {
        zoom(r.source, item_icon_rect(r.source, item.item), run.target_holder, run.target_icon);
    }
    if (r.mode != kActionCopy) remove_from_source(run, item);
    if (item.announce) send_arrival_notice(r.source, run.destination);
}

void act_on(ActionRun& run, HLOCAL handle, const ObjectReference& destination) {
    ItemState item{.item = handle, .kind = item_kind(handle), .title = item_title(handle)};
    show_wait_cursor();
    run.destination = destination;
    fill_source_item(run.source, handle);
    set_destination_name(run.destination, window_location(run.request.source), item.title);
    for (;;) {
        act_by_mode(run, item);
        if (item.done || item.handled || run.ended) break;
        if (judge_failure(run, item) != Verdict::retry) break;
    }
    if (item.done) show_where_it_went(run, item);
    if (!item.removed && !item.passed_over) {
        set_item_busy(handle, false);
        repaint_item(run.request.source, handle);
    }
    UpdateWindow(run.request.source);
    if (run.request.target_window != 0) UpdateWindow(run.request.target_window);
}

} // namespace

void item_action(DesktopState& s, const ActionRequest& request) {
    s.last_error = 0;
    if (window_record(request.source) == 0) return;
    SetCapture(request.source);
    ActionRun run(s, request);
    const bool resolved = resolve(run);
    const ObjectReference destination = run.destination;
    for (int slot = 0; resolved && slot < kWindowSlots && !run.ended; ++slot) {
        const HLOCAL item = slot_item(request.source, slot);
        if (!is_marked(item, request.mask)) continue;
        if (target_full(run)) run.ended = true;
        else act_on(run, item, destination);
    }
    // Every end gives back the marks left, the cursor and the mouse, also
    // after No to the destroy question.
    if (!resolved || run.ended) clear_marks(run);
    SetCursor(LoadCursor(0, IDC_ARROW));
    ReleaseCapture();
}

} // namespace ordano::desktop
