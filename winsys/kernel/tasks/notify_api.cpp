/*
 * Turns the callback registrations into end notices kept by the current context's scheduler;
 * without a scheduler both calls return FALSE.
 */
#include "winsys/kernel/tasks/notify_api.h"

#include "winsys/base/context/task_context.h"
#include "winsys/kernel/tasks/scheduler.h"

using winsys::kernel::current_context;

BOOL NotifyRegister(HTASK hTask, LPFNNOTIFYCALLBACK lpfn, WORD) {
    winsys::kernel::Scheduler* scheduler = current_context().scheduler;
    if (scheduler == nullptr || lpfn == nullptr) return FALSE;
    const HTASK owner = hTask != 0 ? hTask : current_context().task;
    // Captures the callback by value, as the notice outlives this call. An exit code of -1 arrives
    // as 0x0000FFFF, the high word clear.
    return scheduler->add_end_notice(owner, [lpfn](HTASK, int code) {
        lpfn(NFY_EXITTASK, static_cast<DWORD>(static_cast<WORD>(code)));
    }) ? TRUE : FALSE;
}

BOOL NotifyUnRegister(HTASK hTask) {
    winsys::kernel::Scheduler* scheduler = current_context().scheduler;
    if (scheduler == nullptr) return FALSE;
    return scheduler->remove_end_notice(hTask != 0 ? hTask : current_context().task) ? TRUE : FALSE;
}
