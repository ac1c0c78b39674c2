/*
 * Keeps the last error in the state of the running library instance, so KESTCONF and KISETUP each
 * have their own.
 */
#include "config/last_error.h"

#include "config/kestconf_state.h"

namespace ordano::config {

void set_last_error(WORD message_id) { kestconf_state().last_error = message_id; }
void clear_last_error() { kestconf_state().last_error = 0; }

BOOL fail_with(WORD message_id) {
    set_last_error(message_id);
    return FALSE;
}

} // namespace ordano::config
