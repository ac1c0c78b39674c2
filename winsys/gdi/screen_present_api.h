// A call of our own, beside the platform's GDI: what a task draws on the
// screen outside painting (GetDC(NULL)) reaches the screen only when the
// tasks go idle, so an animation drawn and erased within one turn (the
// zoom of opening windows) would never be seen. PresentScreen shows it at
// once.
#pragma once

#include "winsys/win16_types.h"

// Presents the changed area of the framebuffer now, through a turn of the
// host (the screen lives on its thread), then, on a screen a person sees,
// waits `wait_ms` milliseconds of host time; a headless screen only gets the
// present. It never moves the machine's clock and no other task runs
// meanwhile. FALSE when no screen is driven (nothing happens then).
BOOL WINAPI PresentScreen(UINT wait_ms);
