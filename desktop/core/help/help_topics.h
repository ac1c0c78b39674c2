// The help topic each desktop window names for what the user looks at: the
// window itself (2002), the highlighted menu command, the selected item. Each
// goes to the help window only while it is open.
#pragma once

#include <optional>

#include "desktop/core/desktop_state.h"
#include "winsys/windows.h"

namespace ordano::desktop {

// The topics by the rules alone; 0 or nothing: none.
WORD location_topic(DWORD location, bool main_window);
std::optional<WORD> command_topic(WORD id, DWORD window_location);
WORD item_topic(WORD kind, DWORD location); // a service has its window's

// The box being shown first, then what the window shows.
WORD window_topic(const DesktopState& s, HWND window);

// WM_COMMAND 2002 to a desktop window.
void post_window_topic(DesktopState& s, HWND window);
// WM_MENUSELECT in a desktop window; the tools give topic 0 (an empty text).
void post_menu_topic(DesktopState& s, HWND window, WPARAM id, LPARAM flags_and_menu);
// An item just selected in `window`.
void post_item_topic(DesktopState& s, HWND window, HLOCAL item);

} // namespace ordano::desktop
