// What starting a task needs: the program instance, its command line and show
// command, the entry to run on the task's own thread and a hook that fills the
// task's context before the entry runs.
#pragma once

#include "winsys/win16_types.h"

#include <functional>
#include <string>

namespace winsys::kernel {

class Task;

// Runs on the new task's thread, with its context installed, before the entry.
using TaskPreparer = std::function<void(Task&)>;

struct TaskSpec {
    std::string name;           // module name, for diagnostics
    HINSTANCE instance = 0;
    std::string command_line;
    UINT show_command = 1;      // SW_SHOWNORMAL
    std::function<int(Task&)> entry;
    TaskPreparer prepare;       // may be empty
};

enum class TaskStartError {
    no_entry,        // the task_spec has no entry function
    no_handle,       // every task handle is in use
    no_thread,       // the host could not make a thread
    session_ending,  // the session is ending: no new tasks
};

// Exit code of a task whose entry ended by an exception.
constexpr int kTaskFaultExitCode = -1;

} // namespace winsys::kernel
