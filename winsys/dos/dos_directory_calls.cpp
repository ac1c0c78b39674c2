// Current, new and removed directories (47h, 3Bh, 39h, 3Ah).
#include <sys/stat.h>
#include <unistd.h>

#include "winsys/dos/dos_file_system.h"
#include "winsys/dos/file_system_internals.h"
#include "winsys/base/clock/machine_clock.h"

namespace winsys::dos {

// The calls that take a path resolve it with locate, make their refusals in a set order and change
// something only after the last of them; the lambda lets each early return leave through noted. A
// current directory is kept per task and drive as a list of components, so changing it looks at
// the host but alters nothing there. Making and removing tell the attribute store once the host
// call has succeeded.
Result<std::string, DosError> DosFileSystem::current_directory(TaskDosState& task, int number) {
    char letter = number == 0 ? task.drive : static_cast<char>('A' + number - 1);
    // 0 is the task's own drive and 1 to 26 are A to Z, so 3 gives 'C'. The range test comes
    // first, so drive is not asked about a letter made from a bad number.
    if (number < 0 || number > 26 || drive(letter) == nullptr) {
        return noted(task, Result<std::string, DosError>(fail(DosError::invalid_drive)));
    }
    std::string text = DosPath{letter, task.current_directory(letter)}.directory_text();
    return text.substr(1); // DOS gives it without the leading backslash
}

Status<DosError> DosFileSystem::change_directory(TaskDosState& task, std::string_view text) {
    auto run = [&]() -> Status<DosError> {
        auto where = locate(task, text);
        if (!where) return fail(where.error());
        if (!where->exists || !where->directory) return fail(DosError::path_not_found);
        // Slot 0 is A, so C is slot 2. The components are those of the parsed path, not the host's
        // spellings.
        task.directories[static_cast<std::size_t>(where->path.drive - 'A')] = where->path.components;
        return {};
    };
    return noted(task, run());
}

Status<DosError> DosFileSystem::make_directory(TaskDosState& task, std::string_view text) {
    auto run = [&]() -> Status<DosError> {
        auto where = locate(task, text);
        if (!where) return fail(where.error());
        if (where->exists) return fail(DosError::access_denied);
        if (where->path.directory_text().size() > kMaxDirectoryText) return fail(DosError::path_not_found);
        if (auto changeable = check_changeable(*where->drive); !changeable) return changeable;
        if (auto fault = check_fault(FaultOp::make_directory); !fault) return fault;
        if (::mkdir(where->host.c_str(), 0777) != 0) {
            // ENOENT here means that the parent went away after locate had found it, hence a path
            // error.
            return fail(dos_error_from_errno(errno, DosError::path_not_found));
        }
        // Keep the making time: DOS dates a directory by it.
        store_->write(where->host, EntryRecord{0, clock_.host_now()});
        return {};
    };
    return noted(task, run());
}

Status<DosError> DosFileSystem::remove_directory(TaskDosState& task, std::string_view text) {
    auto run = [&]() -> Status<DosError> {
        auto where = locate(task, text);
        if (!where) return fail(where.error());
        if (where->path.is_root()) return fail(DosError::current_directory);
        if (!where->exists || !where->directory) return fail(DosError::path_not_found);
        if (auto changeable = check_changeable(*where->drive); !changeable) return changeable;
        // rmdir would take an empty directory from under a task, whose saved components would then
        // lead nowhere.
        if (is_current_directory_of_any_task(where->path)) return fail(DosError::current_directory);
        if (auto fault = check_fault(FaultOp::remove_directory); !fault) return fault;
        if (::rmdir(where->host.c_str()) != 0) return fail(dos_error_from_errno(errno, DosError::path_not_found));
        store_->forget(where->host);
        return {};
    };
    return noted(task, run());
}

} // namespace winsys::dos
