// Which object a move or copy found locked (304): the filing library says
// only that one was. The source compartment, the compartment the item
// leaves and the destination compartment each carry a lock field; the one
// that refuses is the one the user is asked about, and the only one Yes
// may release.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

struct LockedObject {
    ObjectReference reference{}; // whose header names the user holding it
    WORD kind = 0;               // document or compartment: what Yes releases
    bool lock_seen = false;      // its lock field refuses; false: none was found refusing
};

// In the order the filing library takes the locks: a source compartment
// that anyone holds (lock needs "000000"), the compartment the item leaves
// and the destination compartment when an operation holds them (flag "1").
// When none refuses (the lock went meanwhile, or a header was held past
// the retries), the item itself, as the message's rule has it.
LockedObject locked_object(DesktopState& s, const ObjectReference& source, WORD kind,
                           const ObjectReference& destination);

} // namespace ordano::desktop
