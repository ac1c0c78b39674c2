// The View menu of the desktop's windows: which objects a window lists and
// in which order, Arrange Icons and Refresh, and the guard that keeps a
// window with open items from being rebuilt.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// True when no item of the window that is stored in a compartment is open;
// otherwise 449 names the first, whose program or window comes forward (or
// whose stale busy mark goes), and the command ends.
bool open_items_guard(DesktopState& s, HWND window);

// The view each log-in gives the main window: stored objects by name.
void reset_view(HWND window);

// Items whose program or window no longer runs lose their busy mark.
void remove_stale_busy_marks(DesktopState& s, HWND window);

// The common tail of the view commands and Refresh: title and marks, the
// stored items listed anew with the window's view, laid out and shown.
void rebuild(DesktopState& s, HWND window);

// 1106: the icons laid out again; items and view unchanged.
void arrange(DesktopState& s, HWND window);
// 1117: rebuilt with the same view once nothing of it is open.
void refresh(DesktopState& s, HWND window);
// 1132 and 1138: every stored object, with or without the DOS files.
void view_all(DesktopState& s, HWND window, bool with_dos_files);
// 1133: the partial view's dialog.
void view_partial(DesktopState& s, HWND window);
// 1134 ('k') and 1135 ('n'): nothing when the window is so ordered already.
void view_ordered(DesktopState& s, HWND window, char order);

} // namespace ordano::desktop
