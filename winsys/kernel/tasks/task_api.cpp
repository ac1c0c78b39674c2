#include "winsys/kernel/tasks/task_api.h"

#include "winsys/base/clock/machine_clock.h"
#include "winsys/base/context/task_context.h"
#include "winsys/kernel/tasks/platform_version.h"
#include "winsys/kernel/tasks/scheduler.h"

#include <cstdio>
#include <cstdlib>

using winsys::kernel::current_context;
using winsys::kernel::Scheduler;

namespace {

DWORD machine_ticks() {
    const winsys::MachineClock* clock = current_context().clock;
    if (clock == nullptr) {
        std::fputs("winsys: the task context has no machine clock\n", stderr);
        std::abort();
    }
    return clock->tick_count();
}

} // namespace

// A context without a scheduler (a bare test context) sees no tasks, and
// Yield has nobody to yield to; from the host's own context Yield does nothing.
UINT GetNumTasks() {
    Scheduler* scheduler = current_context().scheduler;
    return scheduler != nullptr ? static_cast<UINT>(scheduler->task_count()) : 0;
}

HTASK GetCurrentTask() { return current_context().task; }

BOOL IsTask(HTASK task) {
    Scheduler* scheduler = current_context().scheduler;
    return scheduler != nullptr && scheduler->is_task(task) ? TRUE : FALSE;
}

void Yield() {
    Scheduler* scheduler = current_context().scheduler;
    if (scheduler != nullptr && Scheduler::current() == scheduler) scheduler->yield();
}

DWORD GetVersion() { return winsys::kernel::kPlatformVersion; }

DWORD GetWinFlags() {
    return winsys::kernel::kPlatformWinFlags | (current_context().os2_mode ? WF_OS2 : 0);
}

DWORD GetTickCount() { return machine_ticks(); }

// The older name of the same count.
DWORD GetCurrentTime() { return machine_ticks(); }
