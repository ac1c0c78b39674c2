#include "winsys/gdi/screen_present_api.h"

#include "winsys/base/context/task_context.h"
#include "winsys/gdi/graphics_system.h"
#include "winsys/kernel/tasks/scheduler.h"

BOOL WINAPI PresentScreen(UINT wait_ms) {
    winsys::kernel::TaskContext* context = winsys::kernel::try_current_context();
    if (context == nullptr || context->gdi == nullptr || !context->gdi->presenter()) return FALSE;
    // A copy: the host may set another presenter while it runs this one.
    const winsys::gdi::GraphicsSystem::ScreenPresenter presenter = context->gdi->presenter();
    const auto job = [&] { presenter(wait_ms); };
    if (context->scheduler != nullptr) context->scheduler->run_on_host(job);
    else job();
    return TRUE;
}
