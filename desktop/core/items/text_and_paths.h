// Small routines on names and paths that the desktop's dialogs share.
#pragma once

#include <string>

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Leading and trailing blanks removed, in place.
void trim(std::string& text);
void trim(char* text);
std::string trimmed(std::string text);

// A path a user typed, checked: a drive letter, ":" and "\" first (else
// 402), then it must exist (a directory when asked; else 326). On return the
// buffer holds it in lower case without a trailing backslash (a drive root
// keeps its own). False with the last error set.
bool check_path(DesktopState& s, char* path, int size, bool directory);

// Whether a DOS path (Windows character set, any case) exists; a directory when asked.
bool dos_path_exists(const std::string& path, bool directory);

} // namespace ordano::desktop
