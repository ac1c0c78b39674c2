#include "winsys/kernel/tasks/task_api.h"

#include "winsys/kernel/clock/machine_clock.h"
#include "winsys/kernel/context/task_context.h"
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

// Outside any task (the host's own context) there is no scheduler to ask:
// no tasks are seen, and Yield has nobody to yield to.
UINT GetNumTasks() {
    Scheduler* scheduler = Scheduler::current();
    return scheduler != nullptr ? static_cast<UINT>(scheduler->task_count()) : 0;
}

HTASK GetCurrentTask() { return current_context().task; }

BOOL IsTask(HTASK task) {
    Scheduler* scheduler = Scheduler::current();
    return scheduler != nullptr && scheduler->is_task(task) ? TRUE : FALSE;
}

void Yield() {
    if (Scheduler* scheduler = Scheduler::current()) scheduler->yield();
}

DWORD GetVersion() { return winsys::kernel::kPlatformVersion; }

DWORD GetWinFlags() {
    return winsys::kernel::kPlatformWinFlags | (current_context().os2_mode ? WF_OS2 : 0);
}

DWORD GetTickCount() { return machine_ticks(); }

// The older name of the same count.
DWORD GetCurrentTime() { return machine_ticks(); }
