// The message ids of failed file calls: the C runtime's errno of the last
// failed call, mapped as the library reports it.
#pragma once

#include "filing/kestfil_state.h"

namespace ordano::filing {

MessageId message_for_errno(int errno_value);

// Notes the calling task's errno as the library's last failed file call and
// gives its message id.
MessageId file_call_failed(KestfilState& state);

} // namespace ordano::filing
