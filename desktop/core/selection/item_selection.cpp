#include "desktop/core/selection/item_selection.h"

#include "desktop/core/commands/menu_states.h"
#include "desktop/core/items/icon_layout.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/items/item_view.h"

namespace ordano::desktop {

namespace {

constexpr UINT kMsgOpenSelected = 1037;

} // namespace

void repaint_item(HWND window, HLOCAL item) {
    RECT r = item_icon_rect(window, item);
    InvalidateRect(window, &r, TRUE);
    r = item_title_rect(window, item);
    InvalidateRect(window, &r, TRUE);
}

void select_item(DesktopState&, HWND window, HLOCAL item, bool on) {
    {
        LockedItem i(item);
        if (!i) return;
        i->selected = on ? 1 : 0;
    }
    repaint_item(window, item);
}

void select_all(DesktopState& s, HWND window, WORD mask, HLOCAL except) {
    for (HLOCAL item : window_items(window)) {
        if (item == except || (item_kind(item) & mask) == 0 || item_busy(item) || item_selected(item)) continue;
        select_item(s, window, item, true);
    }
}

void deselect_all(DesktopState& s, HWND window, WORD mask, HLOCAL except) {
    for (HLOCAL item : window_items(window)) {
        if (item == except || (item_kind(item) & mask) == 0 || !item_selected(item)) continue;
        select_item(s, window, item, false);
    }
}

void on_left_button_down(DesktopState& s, HWND window, WPARAM keys, POINT point) {
    SetFocus(window);
    const HLOCAL item = hit_icon(window, point, kMaskAll);
    if (item != 0 && !item_busy(item)) {
        if ((keys & (MK_SHIFT | MK_CONTROL)) != 0) {
            select_item(s, window, item, !item_selected(item));
        } else if (!item_selected(item)) {
            deselect_all(s, window, kMaskAll, item);
            select_item(s, window, item, true);
        }
    } else if (item != 0) {
        // A busy item: its window comes forward.
        const HWND opened = item_opened(item);
        if (opened != 0 && IsWindow(opened)) {
            if (IsIconic(opened)) SendMessage(opened, WM_SYSCOMMAND, SC_RESTORE, 0);
            SetActiveWindow(opened);
            return;
        }
    } else if ((keys & (MK_SHIFT | MK_CONTROL)) == 0) {
        deselect_all(s, window, kMaskAll, 0);
    }
    UpdateWindow(window);
    set_menu_states(s, window);
}

void on_left_button_double_click(DesktopState& s, HWND window, POINT point) {
    SetFocus(window);
    const HLOCAL item = hit_icon(window, point, kMaskAll);
    if (item != 0 && !item_busy(item)) SendMessage(window, kMsgOpenSelected, 0, 0);
    (void)s;
}

bool on_key_down(DesktopState& s, HWND window, WPARAM key) {
    switch (key) {
    case VK_RETURN: SendMessage(window, kMsgOpenSelected, 0, 0); return true;
    case VK_UP: scroll_vertically(window, kLineUp, 0); return true;
    case VK_DOWN: scroll_vertically(window, kLineDown, 0); return true;
    case VK_PRIOR: scroll_vertically(window, kPageUp, 0); return true;
    case VK_NEXT: scroll_vertically(window, kPageDown, 0); return true;
    default: (void)s; return false;
    }
}

} // namespace ordano::desktop
