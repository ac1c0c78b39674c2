// What the system's code includes to see the platform: the Win16 types and
// every platform call, each area declared in its own folder.
#pragma once

#include "winsys/win16_types.h"
