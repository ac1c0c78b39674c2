/*
 * Hands a command line to the program starter of the current context's module table and returns
 * its answer unchanged.
 */
#include "winsys/kernel/programs/program_api.h"

#include "winsys/base/context/task_context.h"
#include "winsys/kernel/modules/module_table.h"

UINT WinExec(LPCSTR lpszCmdLine, UINT fuCmdShow) {
    winsys::kernel::TaskContext& context = winsys::kernel::current_context();
    // A null command line is reported as file not found before the context is looked at.
    if (lpszCmdLine == nullptr) return static_cast<UINT>(winsys::modules::LoadError::file_not_found);
    // A machine that cannot start programs has no resources for one.
    if (context.modules == nullptr || context.modules->program_starter() == nullptr)
        return static_cast<UINT>(winsys::modules::LoadError::out_of_memory);
    return context.modules->program_starter()->start_program(lpszCmdLine, fuCmdShow);
}
