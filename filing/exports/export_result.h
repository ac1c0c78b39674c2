// How the exported functions hand an inner result to their caller: 1, or 0
// with the message id left as the last error.
#pragma once

#include "filing/kestfil_state.h"

namespace ordano::filing {

inline BOOL reported(KestfilState& state, const Done& done) {
    if (done) return TRUE;
    if (done.error() != MessageId::none) state.set_error(done.error());
    return FALSE;
}

} // namespace ordano::filing
