// The arrival notice (message 1027) an item action sends after an object
// arrived somewhere another window may show.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// The reference in a shareable block, sent to `window` and freed; skipped
// when the block cannot be had.
void send_arrival_notice(HWND window, const ObjectReference& reference);

} // namespace ordano::desktop
