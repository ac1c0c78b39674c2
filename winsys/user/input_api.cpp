#include "winsys/user/input_api.h"

#include "winsys/user/input_state.h"
#include "winsys/user/window_system.h"

using winsys::user::current_window_system;

namespace {

winsys::user::Activation& activation() {
    return current_window_system().activation();
}
winsys::user::InputRouter& input() {
    return current_window_system().input();
}

} // namespace

HWND SetFocus(HWND hwnd) {
    return activation().set_focus(hwnd);
}
HWND GetFocus() {
    return activation().focus();
}
HWND SetActiveWindow(HWND hwnd) {
    auto& ws = current_window_system();
    if (!ws.tree().is_window(hwnd)) return 0;
    return ws.activation().activate(hwnd);
}
HWND GetActiveWindow() {
    return activation().active();
}
HWND SetCapture(HWND hwnd) {
    return input().set_capture(hwnd);
}
void ReleaseCapture() {
    input().release_capture();
}
HWND GetCapture() {
    return input().capture();
}

HCURSOR SetCursor(HCURSOR hcur) {
    return input().set_cursor(hcur);
}
int ShowCursor(BOOL fShow) {
    return input().show_cursor(fShow != FALSE);
}

void GetCursorPos(POINT* lppt) {
    if (lppt != nullptr) *lppt = input().state().cursor_pos();
}

// Moving the cursor is mouse input: the window under it hears a WM_MOUSEMOVE.
void SetCursorPos(int x, int y) {
    input().post_mouse_move(POINT{static_cast<INT>(x), static_cast<INT>(y)});
}

int GetKeyState(int vkey) {
    return input().state().key_state(static_cast<WORD>(vkey));
}
int GetAsyncKeyState(int vkey) {
    return input().state().async_key_state(static_cast<WORD>(vkey));
}

// Type 0 maps a virtual key to its scan code; the other directions are not kept.
UINT MapVirtualKey(UINT uKeyCode, UINT fuMapType) {
    return fuMapType == 0 ? winsys::user::scan_code_for(uKeyCode) : 0;
}

UINT GetDoubleClickTime() { return current_window_system().settings().double_click_time; }
void SetDoubleClickTime(UINT uInterval) {
    // An interval of 0 puts back 500 rather than turning double clicks off.
    current_window_system().settings().double_click_time = uInterval != 0 ? uInterval : 500;
}
