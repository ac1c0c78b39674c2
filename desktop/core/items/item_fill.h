// Filling an item window from the filing library's object list.
#pragma once

#include <string>

#include "desktop/core/desktop_state.h"
#include "shared/object_reference.h"

namespace ordano::desktop {

// A path without its ".hdr" ending.
std::string without_header_extension(const std::string& path);
// The full DOS directory a window shows: its location's root and its path.
std::string window_directory(DesktopState& s, HWND window);
// Whether listings of that directory may delete headers whose contents is
// missing: only on local drives, where no other user's move can be caught
// between its new header and its contents.
bool may_delete_broken_headers(const std::string& directory);

// The items of the window's place from the object list, into its free slots.
// False with the last error set when the list cannot be made.
bool fill_from_object_list(DesktopState& s, HWND window);

} // namespace ordano::desktop
