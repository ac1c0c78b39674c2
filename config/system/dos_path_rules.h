// Checking and normalising the DOS paths users type: well-formed 8.3
// components of the allowed characters, and the spelling DOS has on disk.
#pragma once

#include <string>
#include <string_view>

namespace ordano::config {

// Drive letter, ":" and a backslash, or (unless a drive is required) none;
// then components of a 1-8 character name and an extension of 0-3 after at
// most one ".", separated by single backslashes; a trailing one is allowed.
bool is_well_formed_dos_path(std::string_view ansi_path, bool drive_required);

// Every component replaced by its spelling on disk, in lower case, the drive
// letter too. 0 on success, else a DOS error code; `oem_path` is left alone
// on failure. At most 66 characters.
int clean_dos_path(std::string& oem_path);

} // namespace ordano::config
