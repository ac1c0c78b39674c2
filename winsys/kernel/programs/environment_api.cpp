#include "winsys/kernel/programs/environment_api.h"

#include "winsys/base/context/task_context.h"

LPSTR GetDOSEnvironment() {
    const std::string* block = winsys::kernel::current_context().dos_environment;
    // No machine behind the context: a block without variables (two NULs).
    if (block == nullptr || block->empty()) return const_cast<char*>("\0");
    return const_cast<char*>(block->data());
}
