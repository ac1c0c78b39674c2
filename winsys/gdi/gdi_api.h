// The platform's GDI calls. Each finds the machine's graphics through the
// running task's context; a call made with a handle that is no DC or no
// object of the right kind fails the way the platform reported it (0 or
// FALSE) and changes nothing.
#pragma once

#include "winsys/gdi/dc_state_api.h"
#include "winsys/gdi/device_api.h"
#include "winsys/gdi/drawing_api.h"
#include "winsys/gdi/object_api.h"
#include "winsys/gdi/rect_api.h"
#include "winsys/gdi/text_api.h"
