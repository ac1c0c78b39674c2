// The one state of the filing library, shared by every program that loads
// KESTFIL: the last error, the work buffer, the configuration functions and
// the keyword list.
#pragma once

#include "filing/configuration/configuration_functions.h"
#include "filing/message_ids.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/win16_types.h"

namespace ordano::filing {

struct KeywordListState {
    HLOCAL block = 0;      // entries; kept (discardable) between lists
    bool exists = false;
    WORD count = 0;
    WORD capacity = 0;     // entries the block holds
    WORD sticky_error = 0; // 0, 307 or 308
};

struct KestfilState final : winsys::modules::ModuleState {
    HINSTANCE instance = 0; // this library's own, as its start routine got it
    WORD last_error = 0;
    int last_errno = 0;    // of the last failed file call, for CFERRNOTOCFERROR
    HLOCAL work_buffer = 0;
    HINSTANCE configuration_library = 0;
    ConfigurationFunctions configuration_functions;
    KeywordListState keywords;

    Configuration configuration() const { return Configuration(configuration_functions); }
    void set_error(MessageId id) { last_error = message_number(id); }
    // A configuration error does not cover an error already set.
    void set_error_unless_set(MessageId id) {
        if (last_error == 0) set_error(id);
    }
    void clear_error() { last_error = 0; }
};

// The state of the KESTFIL instance whose export runs now.
inline KestfilState& kestfil_state() { return winsys::modules::this_module_state<KestfilState>(); }

} // namespace ordano::filing
