/*
 * Starts, cancels and ends the carrying of selected items and sends a drop to the action that fits
 * what lies under the cursor. start_carrying and start_copy_mode set the drag state and put the
 * busy mark on the selected items. end_and_drop clears the state, asks the window under the cursor
 * whether it takes drops, and hands over to drop. Each way out has to deal with the busy marks,
 * because they record which items are in transit.
 */
#include "desktop/core/selection/drag_and_drop.h"

#include "desktop/core/actions/item_action.h"
#include "desktop/core/commands/menu_states.h"
#include "desktop/core/help/help_commands.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/selection/item_selection.h"

namespace ordano::desktop {

namespace {

constexpr WORD kCmdDropTarget = 1125;
constexpr WORD kCopyModeTopic = 2012;
constexpr UINT kMsgCreateFromTemplates = 1049;
constexpr int kCursorOneItem = 10;
constexpr int kCursorSeveralItems = 11;
constexpr int kMovedIconStep = 10;

void show_carrying_cursor(DesktopState& s, HWND window) {
    // Exactly one selected stored item gives cursor 10; other counts give cursor 11.
    const int id = count_selected(window, kMaskStored) == 1 ? kCursorOneItem : kCursorSeveralItems;
    SetCursor(LoadCursor(s.language, MAKEINTRESOURCE(id)));
}

void back_to_idle(DesktopState& s) {
    // Resets the whole state, so a pending press and its move count go together with the carrying
    // flags.
    s.drag = DragState{};
    ReleaseCapture();
    SetCursor(LoadCursor(0, IDC_ARROW));
}

} // namespace

void start_carrying(DesktopState& s, HWND window) {
    s.drag.dragging = true;
    show_carrying_cursor(s, window);
    mark_for_transit(s, window, true, kMaskStored);
}

void start_copy_mode(DesktopState& s, HWND window) {
    // A second start while something is carried would mark and capture again, so it is ignored.
    if (s.drag.carrying()) return;
    const HLOCAL first = first_selected(window, kMaskStored);
    if (first == 0) return;
    // The drop lands at the cursor, so the copy mode starts with it on the first selected icon,
    // from where the arrow keys move it.
    POINT centre = item_icon_centre(window, first);
    ClientToScreen(window, &centre);
    SetCursorPos(centre.x, centre.y);
    // Held, so that the click that ends the mode comes here and the cursor stays.
    SetCapture(window);
    s.drag.copying = true;
    show_carrying_cursor(s, window);
    mark_for_transit(s, window, true, kMaskStored);
    post_help_topic(s, kCopyModeTopic);
}

void cancel_carrying(DesktopState& s, HWND window) {
    mark_for_transit(s, window, false, kMaskAll);
    back_to_idle(s);
}

LRESULT answer_drop_target(HWND window, LPARAM screen_point) {
    // The hit test takes screen coordinates. Title bar, borders and scroll bars give other codes
    // than HTCLIENT and so answer 0.
    return SendMessage(window, WM_NCHITTEST, 0, screen_point) == HTCLIENT ? kCmdDropTarget : 0;
}

bool is_drop_target(HWND window, POINT screen) {
    // Another program may act on command 1125, and would keep the desktop
    // waiting meanwhile: only the desktop's own windows are asked.
    if (window == 0 || GetWindowTask(window) != GetCurrentTask()) return false;
    return SendMessage(window, WM_COMMAND, kCmdDropTarget, MAKELPARAM(screen.x, screen.y)) == kCmdDropTarget;
}

void end_and_drop(DesktopState& s, HWND source, int mode) {
    // The state is cleared before the drop, so carrying() is already false in whatever the drop
    // calls.
    back_to_idle(s);
    POINT screen;
    GetCursorPos(&screen);
    const HWND under = WindowFromPoint(screen);
    if (is_drop_target(under, screen)) {
        drop(s, source, under, screen, mode);
    } else {
        // Nothing takes the drop here, so the marks set at the start are removed and the items
        // stay selected where they were.
        mark_for_transit(s, source, false, kMaskStored);
        set_menu_states(s, source);
    }
}

void drop(DesktopState& s, HWND source, HWND target, POINT screen, int mode) {
    POINT client = screen;
    ScreenToClient(target, &client);
    const WORD action_mode = mode == kDropCopy ? kActionCopy : kActionMove;
    // An icon under the cursor takes precedence over the window around it.
    const HLOCAL icon = hit_icon(target, client, kMaskDropTargets);
    if (icon != 0) {
        // Carried items are busy themselves, so letting go over one of their own icons ends here
        // and only removes the marks.
        if (item_busy(icon)) {
            mark_for_transit(s, source, false, kMaskStored);
        } else if (item_kind(icon) == kItemService) {
            drop_on_service(s, source, icon);
        } else if (item_kind(icon) == kItemPrinter) {
            drop_on_printer(s, source, icon);
        } else {
            item_action(s, ActionRequest{.source = source, .target_item = icon, .point = screen,
                                         .mask = kMaskStored, .mode = action_mode});
        }
    } else if (target == source) {
        if (mode == kDropCopy) {
            item_action(s, ActionRequest{.source = source, .target_window = source, .point = screen,
                                         .mask = kMaskStored, .mode = action_mode});
        } else {
            // A move within one window changes only icon positions; a copy there still goes
            // through item_action.
            move_icons(s, source, client);
        }
    } else {
        item_action(s, ActionRequest{.source = source, .target_window = target, .point = screen,
                                     .mask = kMaskStored, .mode = action_mode});
        const DWORD into = window_location(target);
        if (window_location(source) == kLocationTemplates && mode == kDropMove && into != kLocationTemplates &&
            !in_wastebasket(into)) {
            // The run started by this message looks for source items that are both selected and
            // busy, so those flags must not be cleared before it is sent.
            SendMessage(target, kMsgCreateFromTemplates, source, MAKELPARAM(screen.x, screen.y));
        }
        set_menu_states(s, target);
    }
    set_menu_states(s, source);
}

void move_icons(DesktopState& s, HWND window, POINT client) {
    const SIZE icon{static_cast<INT>(GetSystemMetrics(SM_CXICON)), static_cast<INT>(GetSystemMetrics(SM_CYICON))};
    POINT origin{0, 0};
    {
        LockedWindow w(window_record(window));
        if (w) origin = POINT{w->scroll_x, w->scroll_y};
    }
    // Icon places count from the scrolled origin. A drop at client (100, 50) with scroll (0, 200)
    // puts the first icon at (100, 250), the next at (110, 260).
    POINT at{static_cast<INT>(client.x + origin.x), static_cast<INT>(client.y + origin.y)};
    for (HLOCAL item : window_items(window)) {
        {
            LockedItem i(item);
            if (!i || i->selected == 0 || i->busy == 0 || (i->kind & kMaskStored) == 0) continue;
            i->busy = 0;
        }
        // Repainted at the old place first, then again after the move; with only the second call
        // the old image would stay on the screen.
        repaint_item(window, item);
        if (LockedItem i(item); i) i->icon = icon_rect_at(at, icon);
        measure_title(s, window, item);
        repaint_item(window, item);
        at.x = static_cast<INT>(at.x + kMovedIconStep);
        at.y = static_cast<INT>(at.y + kMovedIconStep);
    }
}

} // namespace ordano::desktop
