// The file functions of the set (ordinals 19-22) on the DOS layer, for the
// filing library in OS/2 mode: 0 or the filing library's message id. What
// they make is made under a temporary name and put in place whole, so a
// failure leaves no partial target behind: a failed copy leaves the target
// as it was, a failed move leaves the source.
#pragma once

#include "winsys/windows.h"

namespace ordano::outside::ordos2 {

// The filing library's message ids.
constexpr WORD kAlreadyExists = 302;
constexpr WORD kAccessDenied = 320;
constexpr WORD kDiskFull = 322;
constexpr WORD kInvalidArgument = 324;
constexpr WORD kPathTooLong = 325;
constexpr WORD kNotFound = 326;
constexpr WORD kFileError = 327;
constexpr WORD kTooManyOpenFiles = 329;

constexpr std::size_t kMaxPath = 66;

enum class CopyKind : WORD { new_target = 0, overwrite = 1, merge = 2 };

// A file or a directory tree. new_target: an existing target is 302;
// overwrite: it is replaced whole; merge: an existing file stays as it is
// and counts as copied, an existing directory gets what it lacks.
WORD copy_entry(const char* from, const char* to, WORD kind);
// A file (a directory is 320).
WORD delete_file(const char* path);
// A file or directory renamed or moved, also to another drive; an
// existing target is 302, a read-only source 320.
WORD rename_entry(const char* from, const char* to);
// A directory and everything in it (files with the system attribute are
// left, and then so is their directory: 320).
WORD remove_tree(const char* path);

} // namespace ordano::outside::ordos2
