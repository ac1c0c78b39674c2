/*
 * Turns mouse and key messages into selection, focus, drags and keyboard carrying. A press on a
 * selected icon arms the drag, further moves are counted until it starts, and the release drops.
 * The keyboard reaches the same carrying state with Shift and an arrow key, after which arrows
 * move the cursor, Return or a click drops and Esc cancels. Handlers look at the drag state first,
 * since the same key or click means something else while items are carried.
 */
#include "desktop/core/selection/selection_input.h"

#include "desktop/core/commands/menu_states.h"
#include "desktop/core/commands/rename_in_place.h"
#include "desktop/core/help/help_commands.h"
#include "desktop/core/items/icon_layout.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/items/item_view.h"
#include "desktop/core/selection/drag_and_drop.h"
#include "desktop/core/selection/item_selection.h"
#include "desktop/core/tracking/program_end.h"

namespace ordano::desktop {

namespace {

constexpr UINT kMsgOpenSelected = 1037;
constexpr int kKeyboardStep = 15;

bool shift_or_ctrl(WPARAM keys) { return (keys & (MK_SHIFT | MK_CONTROL)) != 0; }
bool shift_or_ctrl_held() { return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0; }
bool is_arrow(WPARAM key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN; }

void press_on_icon(DesktopState& s, HWND window, WPARAM keys, HLOCAL item) {
    // With the capture, moves and the release arrive here even when the cursor leaves the window.
    SetCapture(window);
    unfocus(window);
    if (shift_or_ctrl(keys)) {
        select_item(s, window, item, !item_selected(item));
    } else if (!item_selected(item)) {
        select_only(s, window, item);
    }
    // Pressing on one of several selected items leaves them all, to be dragged together.
    s.drag.pressed = item_selected(item);
}

void press_on_title(DesktopState& s, HWND window, POINT point) {
    const HLOCAL item = hit_title(window, point, kMaskStored);
    // Only one rename edit may be open, and items in the wastebasket keep their names. Such
    // clicks, and those on empty space, ask for the window's help topic.
    if (item != 0 && s.rename_edit == 0 && !in_wastebasket(item_location(item))) {
        start_rename(s, window, item);
        return;
    }
    ask_window_topic(s, window);
}

void move_focus(DesktopState& s, HWND window, bool forward) {
    const HLOCAL from = focused_item(window);
    // Without a focused item both directions begin at the first one. A sole focused item has no
    // next, so it keeps its frame.
    const HLOCAL to = from == 0 ? first_item(window) : next_item(window, from, forward);
    if (to == 0) return;
    if (from != 0) focus_item(window, from, false);
    focus_item(window, to, true);
    scroll_into_view(s, window, to);
}

void choose_focused(DesktopState& s, HWND window) {
    const HLOCAL item = focused_item(window);
    if (item == 0 || item_busy(item)) return;
    if (shift_or_ctrl_held()) select_item(s, window, item, !item_selected(item));
    else select_only(s, window, item);
    UpdateWindow(window);
    set_menu_states(s, window);
}

void start_keyboard_move(DesktopState& s, HWND window, HLOCAL focused) {
    // The cursor goes to the focused icon because the drop later uses the cursor's position.
    // `pressed` stays false, so releasing a mouse button does not end a keyboard move.
    POINT centre = item_icon_centre(window, focused);
    ClientToScreen(window, &centre);
    SetCursorPos(centre.x, centre.y);
    SetCapture(window);
    start_carrying(s, window);
}

void move_cursor_by_key(WPARAM key) {
    POINT at;
    GetCursorPos(&at);
    switch (key) {
    case VK_LEFT: at.x = static_cast<INT>(at.x - kKeyboardStep); break;
    case VK_RIGHT: at.x = static_cast<INT>(at.x + kKeyboardStep); break;
    case VK_UP: at.y = static_cast<INT>(at.y - kKeyboardStep); break;
    // The caller has checked for an arrow key, so only VK_DOWN is left.
    default: at.y = static_cast<INT>(at.y + kKeyboardStep); break;
    }
    SetCursorPos(at.x, at.y);
}

// The keys while items are carried; false for those left to default processing.
bool carrying_key(DesktopState& s, HWND window, WPARAM key) {
    if (is_arrow(key)) {
        move_cursor_by_key(key);
        return true;
    }
    if (key == VK_RETURN) {
        end_and_drop(s, window, s.drag.copying ? kDropCopy : kDropMove);
        return true;
    }
    if (key == VK_ESCAPE) {
        cancel_carrying(s, window);
        return true;
    }
    return false;
}

bool starts_with(const std::string& title, char typed) {
    if (title.empty()) return false;
    // AnsiUpper changes strings in place, so each character gets its own terminated buffer. It
    // follows the Windows language, so accented letters match in either case too.
    char first[2] = {title[0], '\0'};
    char wanted[2] = {typed, '\0'};
    AnsiUpper(first);
    AnsiUpper(wanted);
    return first[0] == wanted[0];
}

} // namespace

void on_left_button_down(DesktopState& s, HWND window, WPARAM keys, POINT point) {
    SetFocus(window);
    // Carrying is tested before icons: the click that ends a copy mode or keyboard move is the
    // drop itself and must not select what lies under it.
    if (s.drag.copying) {
        unfocus(window);
        end_and_drop(s, window, kDropCopy);
    } else if (s.drag.dragging) {
        unfocus(window);
        end_and_drop(s, window, kDropMove);
    } else if (const HLOCAL item = hit_icon(window, point, kMaskAll); item != 0) {
        // A busy item is not selected or dragged; clicking it brings its program up instead.
        if (item_busy(item)) activate_item_program(s, item);
        else press_on_icon(s, window, keys, item);
    } else {
        press_on_title(s, window, point);
    }
    set_menu_states(s, window);
}

void on_mouse_move(DesktopState& s, HWND window, WPARAM keys, POINT) {
    if ((keys & MK_LBUTTON) == 0 || !s.drag.pressed || s.drag.carrying()) return;
    // Moves one to five only raise the count, and the sixth starts the drag, so a slightly shaky
    // click stays a click.
    if (s.drag.moves < kMovesBeforeDrag) {
        ++s.drag.moves;
        return;
    }
    if (count_selected(window, kMaskStored) > 0) start_carrying(s, window);
}

void on_left_button_up(DesktopState& s, HWND window, WPARAM keys, POINT point) {
    // Both flags together mean a mouse drag; a keyboard move has only `dragging` and goes on after
    // the release.
    if (s.drag.dragging && s.drag.pressed) {
        end_and_drop(s, window, kDropMove);
        return;
    }
    if (s.drag.pressed) {
        const HLOCAL item = hit_icon(window, point, kMaskAll);
        if (item != 0 && !item_busy(item)) {
            unfocus(window);
            // A click on one of several selected items narrows the selection to it.
            if (!shift_or_ctrl(keys) && item_selected(item)) {
                select_only(s, window, item);
                set_menu_states(s, window);
            }
        }
    }
    s.drag.pressed = false;
    s.drag.moves = 0;
    // The keyboard modes still need the capture, so it is given back only when nothing is carried.
    if (!s.drag.carrying()) ReleaseCapture();
}

void on_left_button_double_click(DesktopState& s, HWND window, POINT point) {
    SetFocus(window);
    const HLOCAL item = hit_icon(window, point, kMaskAll);
    // The message names no item: the first press of the double click has already selected it.
    if (item != 0 && !item_busy(item)) SendMessage(window, kMsgOpenSelected, 0, 0);
}

bool on_key_down(DesktopState& s, HWND window, WPARAM key) {
    if (is_arrow(key) && GetKeyState(VK_SHIFT) < 0 && !s.drag.carrying()) {
        const HLOCAL focused = focused_item(window);
        // The move needs a focused item that is selected and of a stored kind. Otherwise Shift
        // with Up or Down falls through and scrolls.
        if (focused != 0 && item_selected(focused) && (item_kind(focused) & kMaskStored) != 0) {
            start_keyboard_move(s, window, focused);
            return true;
        }
    }
    // Tab, Space and the scrolling keys below are out of reach while items are carried, so focus
    // and selection cannot change under them.
    if (s.drag.carrying()) return carrying_key(s, window, key);
    switch (key) {
    case VK_TAB: move_focus(s, window, GetKeyState(VK_SHIFT) >= 0); return true;
    case VK_RETURN: SendMessage(window, kMsgOpenSelected, 0, 0); return true;
    case VK_SPACE: choose_focused(s, window); return true;
    case VK_UP: scroll_vertically(window, kLineUp, 0); return true;
    case VK_DOWN: scroll_vertically(window, kLineDown, 0); return true;
    case VK_PRIOR: scroll_vertically(window, kPageUp, 0); return true;
    case VK_NEXT: scroll_vertically(window, kPageDown, 0); return true;
    // These count as used, without any action, and so never reach default processing.
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END: return true;
    default: return false;
    }
}

void on_char(DesktopState& s, HWND window, WPARAM character) {
    const char typed = static_cast<char>(character);
    // Return, Tab, Esc and Backspace also arrive as characters and are dropped here. The unsigned
    // cast keeps letters above 127, which are negative where char is signed.
    if (static_cast<unsigned char>(typed) < ' ') return;
    const HLOCAL focused = focused_item(window);
    // From slot 0 when nothing has the focus: the first item is a candidate too.
    HLOCAL candidate = focused != 0 ? next_item(window, focused, true) : first_item(window);
    const HLOCAL start = candidate;
    while (candidate != 0) {
        if (!item_busy(candidate) && starts_with(item_title(candidate), typed)) {
            if (focused != 0) focus_item(window, focused, false);
            focus_item(window, candidate, true);
            scroll_into_view(s, window, candidate);
            return;
        }
        candidate = next_item(window, candidate, true);
        // The walk ends after one round. The focused item itself is not tested, so typing the same
        // letter again steps on: with Plan, Note and Paper, "p" goes from Plan to Paper and then
        // back to Plan.
        if (candidate == start || candidate == focused) return;
    }
}

} // namespace ordano::desktop
