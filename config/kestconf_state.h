// The one state of a loaded configuration library (KESTCONF, or KISETUP for
// the installer): shared by every program that loads that module name.
#pragma once

#include "config/session/session_state.h"
#include "config/system/system_state.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/win16_types.h"

namespace ordano::config {

struct KestconfState final : winsys::modules::ModuleState {
    WORD last_error = 0;  // the message id of the last failure (SFGETERROR)
    SessionState session; // the user, the configuration file and its tables
    SystemState system;   // system tables, editors, conversion tables, date formats
};

// The state of the library instance whose export runs now.
inline KestconfState& kestconf_state() {
    return winsys::modules::this_module_state<KestconfState>();
}

} // namespace ordano::config
