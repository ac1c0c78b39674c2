// A DOS test machine with a task context installed, for the C runtime and
// the KERNEL file calls.
#pragma once

#include "tests/winsys/dos/dos_machine.h"
#include "winsys/base/context/task_context.h"

namespace ordano::testing {

struct CrtMachine : DosMachine {
    CrtMachine(std::optional<std::uint64_t> c_limit_kb = std::nullopt) : DosMachine(c_limit_kb), scope(install()) {}

    winsys::kernel::TaskContext& install() {
        context.dos = &dos;
        context.dos_state = &task;
        context.clock = &clock;
        context.faults = &faults;
        context.windows_directory = "C:\\WINDOWS";
        return context;
    }

    winsys::kernel::TaskContext context;
    winsys::kernel::ScopedTaskContext scope;
};

} // namespace ordano::testing
