// The path rules of the object store: DOS paths of at most 66 characters,
// components joined by one backslash (none after an empty path or a drive
// root), and the conversions between the Windows and the DOS character sets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "filing/message_ids.h"

namespace ordano::filing {

constexpr std::size_t kMaxPathLength = 66;

bool is_drive_root(std::string_view path);  // "C:\"
bool is_bare_drive(std::string_view path);  // "C:"

// `path` and `component` joined; 325 when longer than 66 characters.
Outcome<std::string> append_component(std::string_view path, std::string_view component);
// 325 when `path` is longer than 66 characters.
Outcome<std::string> within_limit(std::string path);

std::string_view last_component(std::string_view path);
// The parent; a parent that is a drive root keeps its backslash.
std::string remove_last_component(std::string_view path);
Outcome<std::string> replace_last_component(std::string_view path, std::string_view from_path);

// The extension of the last component (after its first dot), empty when none.
std::string_view extension_of(std::string_view path);
bool has_extension(std::string_view path, std::string_view extension); // ignoring case
bool is_header_path(std::string_view path);                            // extension HDR
std::string remove_extension(std::string_view path);
Outcome<std::string> set_extension(std::string_view path, std::string_view extension);
// The last component without its extension.
std::string base_name(std::string_view path);

// 0 for A:, from the path's drive letter or else the current drive.
int drive_index_of(std::string_view path);
bool on_network_drive(std::string_view path);
bool on_removable_drive(std::string_view path);
// Whether the drive of the path answers DOS (a free-space query): DOS keeps
// no attributes for a drive root, so this is how a root is known to exist.
// A removable drive without a disk does not answer.
bool drive_answers(std::string_view path);

// Windows text to the form DOS sees (upper case, OEM set) and back.
std::string to_dos_form(std::string_view windows_text);
std::string to_windows_form(std::string_view oem_text);

// A name of one directory entry: no drive, no backslash, no wildcard, not "." or "..".
bool is_plain_dos_name(std::string_view name);

// Case-insensitive equality of two DOS names or keywords (Windows set).
bool same_text_ignoring_case(std::string_view a, std::string_view b);

} // namespace ordano::filing
