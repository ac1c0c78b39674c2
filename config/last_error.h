// The library's one error variable, set by every export that fails or warns.
#pragma once

#include "winsys/win16_types.h"

namespace ordano::config {

void set_last_error(WORD message_id);
void clear_last_error();
// Sets the error and returns FALSE, for the common failure exit.
BOOL fail_with(WORD message_id);

} // namespace ordano::config
