// Item windows opened from places, compartments and DOS directories, and
// closed back into their item.
#pragma once

#include <string>

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// The top-left corner of a new item window for its item (screen coordinates).
struct WindowPlace {
    bool known = false;
    POINT corner{};
};
WindowPlace item_window_place(WORD kind, DWORD location, const std::string& dos_name, POINT opener_corner,
                              SIZE screen, int frame_x, int frame_y);

// A compartment's lock taken for a window that shows it: 304 asks "Locked
// by:" with the title, and Yes resets the lock and tries again. False with
// the last error set (0 when the user declined).
bool open_compartment_lock(DesktopState& s, HWND opener, ObjectReference& lock, const std::string& title);

// Opens (or activates) the window of an item of kinds 44; 0 with the last
// error set when none opened (0 as last error when the user declined).
HWND open_item_window(DesktopState& s, HWND opener, HLOCAL item);

// WM_CLOSE of an item window: back into its item, the lock released.
void close_item_window(DesktopState& s, HWND window);

} // namespace ordano::desktop
