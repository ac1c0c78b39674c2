// What the rest of the configuration library may read of the session (the
// system tables and the utilities call these): the logged-in user and the
// user's directory. Plain functions over the state of the running instance.
#pragma once

#include <string>

#include "winsys/base/context/result.h"
#include "winsys/win16_types.h"

namespace ordano::config {

// The current user's name as SFINITIALISE or SFGNSETUSERINFO stored it
// (empty when none).
const std::string& current_user_name();

// The current user's directory from WIN.INI [ORDANO], in upper case (Windows
// set): 381 when the user has no entry, 307 when it is empty.
winsys::Result<std::string, WORD> current_user_directory();

} // namespace ordano::config
