// Reading and writing the file Notepad edits through the C runtime, byte
// for byte (binary mode), so CR LF line ends stay as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "winsys/base/context/result.h"

namespace ordano::outside::notepad {

enum class FileError {
    not_found,    // no such file
    cannot_open,  // exists but cannot be opened (sharing, a directory, ...)
    too_large,    // longer than the edit can hold
    not_text,     // holds NUL bytes, which the edit cannot keep
    cannot_read,
    cannot_write, // cannot be created, or a write stored less than asked
};

// `path` is in the ANSI set. At most `limit` bytes are taken.
winsys::Result<std::string, FileError> read_text_file(std::string_view path, std::size_t limit);
// Replaces the file's contents with `text`.
winsys::Status<FileError> write_text_file(std::string_view path, std::string_view text);
bool file_exists(std::string_view path);
bool is_directory(std::string_view path);

} // namespace ordano::outside::notepad
