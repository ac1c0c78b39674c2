// The text that explains why WinExec could not start a program, as the
// desktop and RUN show it under "Cannot run Application".
#pragma once

#include "winsys/win16_types.h"

namespace ordano {

// The message id for a WinExec result below 32; 0 when no text explains it.
constexpr WORD start_error_text(UINT code) {
    switch (code) {
    case 0: return 307;
    case 2: return 480;
    case 3: return 402;
    case 5:
    case 18: return 482;
    case 6: return 483;
    default: return code >= 10 && code <= 17 ? static_cast<WORD>(474 + code) : 0;
    }
}

} // namespace ordano
