// What Notepad says about the file it edits: its title and its questions,
// each naming the file.
#pragma once

#include <string>
#include <string_view>

#include "outside/accessories/notepad/text_file.h"

namespace ordano::outside::notepad {

inline constexpr char kAppName[] = "Notepad";
inline constexpr char kUntitled[] = "(Untitled)";

// "Notepad - NOTE.TXT"; "Notepad - (Untitled)" for an empty path.
std::string window_title(std::string_view path);
// The question before unsaved text would be lost.
std::string save_question(std::string_view path);
// Why `path` could not be opened or saved.
std::string file_error_text(FileError error, std::string_view path);
std::string create_question(std::string_view path);
std::string replace_question(std::string_view path);
std::string not_found_text(std::string_view what);

} // namespace ordano::outside::notepad
