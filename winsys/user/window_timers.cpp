// SetTimer / KillTimer on the machine clock.
#include "winsys/user/window_system.h"

namespace winsys::user {

UINT WindowSystem::set_timer(HWND hwnd, UINT id, UINT interval, TIMERPROC procedure) {
    HTASK task = calling_task();
    if (hwnd != 0) {
        const Window* w = tree_.find(hwnd);
        if (w == nullptr) return 0;
        // A timer on a window goes to that window's task, even when another task makes the call;
        // without a window it goes to the calling task.
        task = w->task;
    }
    return timers_.set(task, hwnd, id, interval, procedure, now());
}

bool WindowSystem::kill_timer(HWND hwnd, UINT id) { return timers_.kill(hwnd, id); }

} // namespace winsys::user
