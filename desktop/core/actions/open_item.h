// Opening an item: a window for places, compartments and DOS directories; a
// program for documents (their editor), DOS files, services and the printer.
#pragma once

#include <string>

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Marks the item busy while it opens; the item, or 0 when nothing opened
// (the failure shown). `creation`: a new document, opened with the
// editor's creation commands and without a backup.
HLOCAL open_item(DesktopState& s, HWND window, HLOCAL item, bool creation);

// The header's keyword of an item in a window, up to `size` characters; empty when none.
std::string item_header_text(DesktopState& s, HWND window, HLOCAL item, const char* keyword, int size);

// The object reference of an item in a window (path, header name, location).
ObjectReference item_reference(HWND window, HLOCAL item);

// The desktop window showing the directory of a location and path; 0 when none.
HWND find_window_by_path(DesktopState& s, DWORD location, const std::string& path);

} // namespace ordano::desktop
