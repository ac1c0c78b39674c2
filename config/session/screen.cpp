/*
 * Reads the screen height afresh from Windows on every call and keeps no copy.
 */
#include "config/session/screen.h"

#include "winsys/gdi/gdi_api.h"

namespace ordano::config {

int screen_height() { return GetSystemMetrics(SM_CYSCREEN); }

} // namespace ordano::config
