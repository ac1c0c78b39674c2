// Whole-file reads and writes of the library's DOS files through the
// platform's C runtime, and DOS paths built from a directory and a name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ordano::config {

// Directory, a backslash unless it ends in one, the name; upper case, OEM.
// Empty when the directory is empty: there is then no file.
std::string dos_file_path(std::string_view ansi_directory, std::string_view name);

// Empty when the file cannot be opened or read (others are not denied).
std::optional<std::string> read_dos_file(const std::string& path);
// The file as text mode reads it (CR LF as LF, ending at a Ctrl-Z).
std::optional<std::string> read_dos_text_file(const std::string& path);
// Creates or truncates the file and writes all of `bytes`.
bool write_dos_file(const std::string& path, std::string_view bytes);
// Appends `bytes`, creating the file when missing.
bool append_dos_file(const std::string& path, std::string_view bytes);
// Deletes the file; true also when there was none.
bool remove_dos_file(const std::string& path);
// `target` replaced by `source` in one step, so that it is never missing.
bool replace_dos_file(const std::string& source, const std::string& target);

} // namespace ordano::config
