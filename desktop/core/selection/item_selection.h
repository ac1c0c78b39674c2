// Selecting items and the keyboard focus frame.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

void select_item(DesktopState& s, HWND window, HLOCAL item, bool on);
void select_all(DesktopState& s, HWND window, WORD mask, HLOCAL except);
void deselect_all(DesktopState& s, HWND window, WORD mask, HLOCAL except);
void repaint_item(HWND window, HLOCAL item);

// The mouse and keys in an item window, as far as choosing and opening items.
void on_left_button_down(DesktopState& s, HWND window, WPARAM keys, POINT point);
void on_left_button_double_click(DesktopState& s, HWND window, POINT point);
// True when the key was used.
bool on_key_down(DesktopState& s, HWND window, WPARAM key);

} // namespace ordano::desktop
