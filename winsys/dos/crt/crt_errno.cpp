#include "winsys/dos/crt/crt_errno.h"

#include <cstdio>
#include <cstdlib>

#include "winsys/dos/crt/runtime_access.h"
#include "winsys/base/context/task_context.h"

namespace winsys::crt {

int errno_from_dos(dos::DosError error) {
    auto code = static_cast<unsigned>(error);
    switch (code) {
    case 2:
    case 3:
    case 15:
    case 18: return e_noent;
    case 4: return e_mfile;
    case 5:
    case 12:
    case 16:
    case 82: return e_acces;
    case 6: return e_badf;
    case 8: return e_nomem;
    case 17: return e_xdev;
    case 39: return e_nospc;
    case 80: return e_exist;
    default: break;
    }
    // Codes 19 to 36 that have no case above count as denied access: 32 gives e_acces, while 1
    // falls through to e_inval.
    if (code >= 19 && code <= 36) return e_acces;
    return e_inval;
}

int errno_value() { return detail::runtime().task.crt_errno; }
std::uint16_t doserrno_value() { return detail::runtime().task.crt_doserrno; }

namespace detail {

// Aborts instead of returning an error, since without DOS state there is nowhere to store one.
// Callers can therefore use both references unchecked.
Runtime runtime() {
    kernel::TaskContext& context = kernel::current_context();
    if (context.dos == nullptr || context.dos_state == nullptr) {
        std::fputs("winsys: a C runtime file call was made by a task without DOS state\n", stderr);
        std::abort();
    }
    return Runtime{*context.dos, *context.dos_state};
}

// Returns -1 so that a caller can record the error and return in one statement.
int failed(dos::TaskDosState& task, dos::DosError error) {
    task.crt_errno = errno_from_dos(error);
    task.crt_doserrno = static_cast<std::uint16_t>(error);
    return -1;
}

int failed_with_errno(dos::TaskDosState& task, int errno_code, std::uint16_t dos_code) {
    task.crt_errno = errno_code;
    task.crt_doserrno = dos_code;
    return -1;
}

} // namespace detail
} // namespace winsys::crt
