// How the C runtime's free functions reach the machine's DOS file system and
// the calling task's DOS state. Inner header of the runtime.
#pragma once

#include "winsys/dos/dos_file_system.h"
#include "winsys/dos/task_dos_state.h"

namespace winsys::crt::detail {

struct Runtime {
    dos::DosFileSystem& dos;
    dos::TaskDosState& task;
};

// Aborts with a clear message when the calling task has no DOS state.
Runtime runtime();

// Records a failure in the task: errno from the DOS error, _doserrno = it.
// Returns -1, the runtime's failure value.
int failed(dos::TaskDosState& task, dos::DosError error);
int failed_with_errno(dos::TaskDosState& task, int errno_code, std::uint16_t dos_code = 0);

// The C runtime's own flags on a DOS handle.
constexpr std::uint16_t kTextHandle = 0x0001;
constexpr std::uint16_t kAppendHandle = 0x0002;

} // namespace winsys::crt::detail
