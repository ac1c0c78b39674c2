// The mouse and the keys in an item window or the main window: choosing
// items, the focus frame, drags, the keyboard move and copy modes, and the
// jump to an item by its first letter.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

void on_left_button_down(DesktopState& s, HWND window, WPARAM keys, POINT point);
void on_mouse_move(DesktopState& s, HWND window, WPARAM keys, POINT point);
void on_left_button_up(DesktopState& s, HWND window, WPARAM keys, POINT point);
void on_left_button_double_click(DesktopState& s, HWND window, POINT point);
// True when the key was used; others go to default processing.
bool on_key_down(DesktopState& s, HWND window, WPARAM key);
// WM_CHAR: the focus frame to the next item whose title begins with it.
void on_char(DesktopState& s, HWND window, WPARAM character);

// The moves with the button down that only count before a drag starts.
constexpr int kMovesBeforeDrag = 5;

} // namespace ordano::desktop
