/*
 * Turns the painting and scroll bar calls of the window API into calls on the current window
 * system, which is looked up afresh on each call, so nothing is kept here. Window handles and
 * rectangles go through unchanged, while a BOOL flag for the window system becomes a bool by
 * comparison with FALSE. The functions for scroll position and range branch first: SB_CTL becomes
 * a message to the control, and any other bar uses the state kept for the window.
 */
#include "winsys/user/paint_api.h"

#include "winsys/user/message_api.h"
#include "winsys/user/window_system.h"

using winsys::user::current_window_system;

namespace {

winsys::user::Painting& painting() {
    return current_window_system().painting();
}

} // namespace

void InvalidateRect(HWND hwnd, const RECT* lprc, BOOL fErase) {
    painting().invalidate(hwnd, lprc, fErase != FALSE);
}
void ValidateRect(HWND hwnd, const RECT* lprc) {
    painting().validate(hwnd, lprc);
}
void UpdateWindow(HWND hwnd) {
    painting().update_window(hwnd);
}
BOOL GetUpdateRect(HWND hwnd, RECT* lprc, BOOL fErase) {
    return painting().update_rect(hwnd, lprc, fErase != FALSE) ? TRUE : FALSE;
}
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* lpps) {
    // A null lpps still runs the whole begin step, with this local filled in its place; the caller
    // then gets the DC but neither rcPaint nor fErase.
    PAINTSTRUCT scratch;
    return painting().begin_paint(hwnd, lpps != nullptr ? *lpps : scratch);
}
void EndPaint(HWND hwnd, const PAINTSTRUCT* lpps) {
    if (lpps != nullptr) painting().end_paint(hwnd, *lpps);
}
HDC GetDC(HWND hwnd) {
    return painting().get_dc(hwnd, false);
}
HDC GetWindowDC(HWND hwnd) {
    return painting().get_dc(hwnd, true);
}
int ReleaseDC(HWND hwnd, HDC hdc) {
    return painting().release_dc(hwnd, hdc);
}
void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* lprcScroll, const RECT* lprcClip) {
    painting().scroll_window(hwnd, dx, dy, lprcScroll, lprcClip);
}

// With SB_CTL the window is a scroll bar control, which keeps its own state.
int SetScrollPos(HWND hwnd, int fnBar, int nPos, BOOL fRepaint) {
    if (fnBar == SB_CTL) return static_cast<int>(SendMessage(hwnd, SBM_SETPOS, static_cast<WPARAM>(nPos), fRepaint));
    return current_window_system().set_scroll_pos(hwnd, fnBar, nPos, fRepaint != FALSE);
}
int GetScrollPos(HWND hwnd, int fnBar) {
    // Narrowing to INT first takes the sign from INT's top bit, so a negative position survives
    // the widening.
    if (fnBar == SB_CTL) return static_cast<int>(static_cast<INT>(SendMessage(hwnd, SBM_GETPOS, 0, 0)));
    const winsys::user::ScrollState* s = current_window_system().scroll_state(hwnd, fnBar);
    // An unknown window or bar reads as 0, the same as a real position of 0.
    return s != nullptr ? s->pos : 0;
}
void SetScrollRange(HWND hwnd, int fnBar, int nMin, int nMax, BOOL fRedraw) {
    if (fnBar == SB_CTL) {
        // Both limits share one LPARAM, minimum in the low word, so each keeps its low 16 bits: -1
        // travels as 0xFFFF.
        SendMessage(hwnd, SBM_SETRANGE, static_cast<WPARAM>(fRedraw),
                    MAKELPARAM(static_cast<WORD>(nMin), static_cast<WORD>(nMax)));
        return;
    }
    current_window_system().set_scroll_range(hwnd, fnBar, nMin, nMax, fRedraw != FALSE);
}
void GetScrollRange(HWND hwnd, int fnBar, int* lpnMinPos, int* lpnMaxPos) {
    if (fnBar == SB_CTL) {
        LRESULT range = SendMessage(hwnd, SBM_GETRANGE, 0, 0);
        if (lpnMinPos != nullptr) *lpnMinPos = static_cast<INT>(LOWORD(range));
        if (lpnMaxPos != nullptr) *lpnMaxPos = static_cast<INT>(HIWORD(range));
        return;
    }
    const winsys::user::ScrollState* s = current_window_system().scroll_state(hwnd, fnBar);
    // Either pointer may be null when the caller wants just one limit.
    if (lpnMinPos != nullptr) *lpnMinPos = s != nullptr ? s->min : 0;
    if (lpnMaxPos != nullptr) *lpnMaxPos = s != nullptr ? s->max : 0;
}
void ShowScrollBar(HWND hwnd, int fnBar, BOOL fShow) {
    current_window_system().show_scroll_bar(hwnd, fnBar, fShow != FALSE);
}
