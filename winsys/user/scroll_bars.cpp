// The window's own scroll bars: their range, position and thumb. A bar comes
// when its range is set to anything but empty and goes when it is set empty,
// on any window; either changes the client area and sends a WM_SIZE.
#include "winsys/user/message_constants.h"
#include "winsys/user/window_constants.h"
#include "winsys/user/window_system.h"

#include <algorithm>

namespace winsys::user {

ScrollState* WindowSystem::scroll_state(HWND hwnd, int bar) {
    Window* w = tree_.find(hwnd);
    if (w == nullptr) return nullptr;
    if (bar == SB_VERT) return &w->vertical;
    if (bar == SB_HORZ) return &w->horizontal;
    return nullptr;
}

bool WindowSystem::show_scroll_bar(HWND hwnd, int bar, bool show) {
    if (bar == SB_BOTH) return show_scroll_bar(hwnd, SB_VERT, show) && show_scroll_bar(hwnd, SB_HORZ, show);
    ScrollState* s = scroll_state(hwnd, bar);
    if (s == nullptr) return false;
    if (s->shown == show) return true;
    s->shown = show;
    Window* w = tree_.find(hwnd);
    const DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    w->style = show ? (w->style | bit) : (w->style & ~bit);
    set_window_pos(hwnd, 0, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return true;
}

bool WindowSystem::set_scroll_range(HWND hwnd, int bar, int min, int max, bool redraw) {
    ScrollState* s = scroll_state(hwnd, bar);
    if (s == nullptr || max - min > 0x7FFF) return false;
    s->min = static_cast<INT>(min);
    s->max = static_cast<INT>(max);
    s->pos = static_cast<INT>(std::clamp<int>(s->pos, std::min(min, max), std::max(min, max)));
    s->track = s->pos;
    const bool want = min != max;
    if (want != s->shown) return show_scroll_bar(hwnd, bar, want);
    if (redraw && s->shown) {
        painting_.mark_frame(*tree_.find(hwnd));
    }
    return true;
}

int WindowSystem::set_scroll_pos(HWND hwnd, int bar, int pos, bool redraw) {
    ScrollState* s = scroll_state(hwnd, bar);
    if (s == nullptr) return 0;
    const int old = s->pos;
    s->pos = static_cast<INT>(std::clamp<int>(pos, std::min(s->min, s->max), std::max(s->min, s->max)));
    s->track = s->pos;
    if (redraw && s->shown && s->pos != old) {
        painting_.mark_frame(*tree_.find(hwnd));
    }
    return old;
}

} // namespace winsys::user
