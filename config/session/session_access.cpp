/*
 * Hands out the user name by reference to the running instance's state and looks up the directory
 * by that name.
 */
#include "config/session/session_access.h"

#include "config/file/config_file.h"
#include "config/kestconf_state.h"

namespace ordano::config {

const std::string& current_user_name() { return kestconf_state().session.user_name; }

winsys::Result<std::string, WORD> current_user_directory() { return user_directory(current_user_name()); }

} // namespace ordano::config
