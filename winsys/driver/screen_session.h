// The interactive session on a real screen: the user's mouse and keys go
// into the system input queue, the tasks run, timers fall due on the
// machine's clock, and what changed is shown, until the session ends
// (closing the screen ends it as ExitWindows would, if every window agrees).
#pragma once

#include "winsys/driver/driver.h"

namespace winsys::driver {

// Runs until the session is over or no task is left.
void run_screen_session(Driver& driver, display::Screen& screen);

// Hands one screen event to the window layer; false when the screen asked
// to close and the windows refused.
bool deliver_screen_event(Driver& driver, const display::InputEvent& event);

} // namespace winsys::driver
