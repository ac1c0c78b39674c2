/*
 * Asks Windows afresh on each call, for the primary display.
 */
#include "config/session/screen.h"

#include "winsys/windows.h"

namespace ordano::config {

int screen_height() { return GetSystemMetrics(SM_CYSCREEN); }

} // namespace ordano::config
