// The file names Notepad is given (on its command line or in its file
// dialogs), made full DOS paths in the ANSI set, and the parts it shows.
#pragma once

#include <string>
#include <string_view>

namespace ordano::outside::notepad {

// `name` taken relative to `directory` (a full "X:\..." path): a drive
// letter, a leading '\' or neither decide how much of `directory` stays;
// "." and ".." are folded away (never above the root); upper case.
std::string join_dos_path(std::string_view directory, std::string_view name);
// `name` taken relative to the task's current drive and directories.
std::string full_dos_path(std::string_view name);

// "NOTE.TXT" of "C:\DOCS\NOTE.TXT".
std::string file_part(std::string_view path);
// The directory holding `path`, without a trailing '\' unless it is a root.
std::string directory_part(std::string_view path);
bool has_wildcards(std::string_view name);
// `name` with ".TXT" when its last part has no extension.
std::string with_default_extension(std::string_view name);

// The file system's names are OEM bytes; the edit and the dialogs show ANSI.
std::string to_oem(std::string_view ansi);
std::string to_ansi(std::string_view oem);

} // namespace ordano::outside::notepad
