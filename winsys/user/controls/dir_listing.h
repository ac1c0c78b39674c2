// The entries LB_DIR and CB_DIR add: the files of a pattern with the
// attributes asked for, "[name]" for subdirectories, "[..]" for the parent
// and "[-x-]" for each drive, through the DOS layer's find.
#pragma once

#include "winsys/win16_types.h"

#include <string>
#include <vector>

namespace winsys::user::controls {

// Empty when the pattern's directory cannot be read.
std::vector<std::string> directory_entries(const char* pattern, UINT ddl_flags);

} // namespace winsys::user::controls
