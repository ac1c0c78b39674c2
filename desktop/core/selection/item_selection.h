// The selection, the keyboard focus frame and the transit marks of a
// window's items, and walking its slots.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Sets or clears the selected flag and repaints icon and title; selecting
// while the help window is open shows the item's topic there.
void select_item(DesktopState& s, HWND window, HLOCAL item, bool on);
// Every item of the mask without the busy mark becomes selected (deselect:
// loses it), but `except`.
void select_all(DesktopState& s, HWND window, WORD mask, HLOCAL except);
void deselect_all(DesktopState& s, HWND window, WORD mask, HLOCAL except);
// Makes the item the only one selected.
void select_only(DesktopState& s, HWND window, HLOCAL item);

// Sets or clears the focus flag and draws or removes the inverted frame.
void focus_item(HWND window, HLOCAL item, bool on);
// Removes the focus frame of the window's focused item, if any.
void unfocus(HWND window);

// Every selected item of the mask gets (or loses) the busy mark: the
// overlay drawn at once, or the icon repainted.
void mark_for_transit(DesktopState& s, HWND window, bool on, WORD mask);

// The first item in slot order, and the next from `from` forward or
// backward, wrapping between the last slot and the first; never `from`.
HLOCAL first_item(HWND window);
HLOCAL next_item(HWND window, HLOCAL from, bool forward);

// Scrolls the window so that the item's icon centre lies within the client
// area by a row.
void scroll_into_view(DesktopState& s, HWND window, HLOCAL item);

// Invalidates the item's icon and title.
void repaint_item(HWND window, HLOCAL item);

// The vertical scroll delta that brings an icon centre into view (0 when it
// is), for a row height and the client's top and bottom.
int scroll_delta_into_view(int centre_y, int row_height, int top, int bottom);

} // namespace ordano::desktop
