// The one state of a loaded command parser (KESTPARS, or KIPARSE for the
// installer): the last failure, and the prompt being asked.
#pragma once

#include "outside/kestpars/prompt_box.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/win16_types.h"

namespace ordano::outside::kestpars {

struct KestparsState final : winsys::modules::ModuleState {
    WORD last_error = 0;
    PromptRequest* prompt = nullptr; // while the prompt box is open
};

inline KestparsState& kestpars_state() { return winsys::modules::this_module_state<KestparsState>(); }

} // namespace ordano::outside::kestpars
