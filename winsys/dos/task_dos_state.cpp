#include "winsys/dos/task_dos_state.h"

#include "winsys/dos/dos_file_system.h"

namespace winsys::dos {

TaskDosState::TaskDosState(DosFileSystem& file_system, ShareOwner task_owner)
    : dos(file_system), owner(task_owner) {
    dos.register_task(*this);
}

TaskDosState::~TaskDosState() {
    // The runtime's streams flush through the handles, which DOS then closes
    // (stamping what was written) as it does when a program ends.
    runtime.reset();
    while (!handles.empty()) {
        if (!dos.close(*this, handles.begin()->first)) handles.erase(handles.begin());
    }
    dos.unregister_task(*this);
}

void TaskDosState::inherit_directories_from(const TaskDosState& parent) {
    drive = parent.drive;
    directories = parent.directories;
}

} // namespace winsys::dos
