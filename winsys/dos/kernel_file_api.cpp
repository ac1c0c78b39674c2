/*
 * Turns the Win16 file calls into calls on the machine's DOS file system, made for the current
 * task. caller() fetches that file system and the task's DOS state; null pointers and bad origins
 * are then refused before the DOS layer is reached, which leaves the task's last error as it was.
 * A failed result becomes HFILE_ERROR, -1 or 0, depending on the call. The two directory queries
 * read only the context's Windows directory and do without DOS state.
 */
#include "winsys/dos/kernel_file_api.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "winsys/dos/dos_file_system.h"
#include "winsys/dos/task_dos_state.h"
#include "winsys/base/context/task_context.h"

namespace {

using winsys::dos::DosError;

// References, not copies: what SetErrorMode writes through `task` stays in the task's own state.
struct Caller {
    winsys::dos::DosFileSystem& dos;
    winsys::dos::TaskDosState& task;
};

// Aborts the process when either pointer is null, so the calls below can use both references
// unchecked.
Caller caller() {
    winsys::kernel::TaskContext& context = winsys::kernel::current_context();
    if (context.dos == nullptr || context.dos_state == nullptr) {
        std::fputs("winsys: a KERNEL file call was made by a task without DOS state\n", stderr);
        std::abort();
    }
    return Caller{*context.dos, *context.dos_state};
}

// Keeps the low 16 bits, so an HFILE of -1 becomes 65535, far above kMaxFileHandles.
std::uint16_t handle_of(HFILE file) { return static_cast<std::uint16_t>(file); }

// Copies `text` with its NUL when it fits; the length needed otherwise.
UINT copy_out(const std::string& text, LPSTR buffer, UINT size) {
    // Only the failure length counts the NUL: for "C:\WINDOWS" a size of 11 returns 10, while a
    // size of 10 returns 11 and writes nothing. A result below `size` therefore means the text was
    // copied.
    if (buffer == nullptr || text.size() + 1 > size) return static_cast<UINT>(text.size() + 1);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<UINT>(text.size());
}

} // namespace

HFILE WINAPI _lopen(LPCSTR lpPathName, int iReadWrite) {
    auto [dos, task] = caller();
    if (lpPathName == nullptr) return HFILE_ERROR;
    // The mask keeps bits 0-2 and 4-6 of the mode: 0xC2 goes down as 0x42.
    auto handle = dos.open(task, lpPathName, static_cast<std::uint8_t>(iReadWrite & 0x77));
    return handle ? static_cast<HFILE>(*handle) : HFILE_ERROR;
}

HFILE WINAPI _lcreat(LPCSTR lpPathName, int iAttribute) {
    auto [dos, task] = caller();
    if (lpPathName == nullptr) return HFILE_ERROR;
    // Volume and directory bits are dropped here, so 0x11 becomes 0x01.
    auto handle = dos.create(task, lpPathName, static_cast<std::uint8_t>(iAttribute & winsys::dos::attribute::changeable));
    return handle ? static_cast<HFILE>(*handle) : HFILE_ERROR;
}

UINT WINAPI _lread(HFILE hFile, LPVOID lpBuffer, UINT uBytes) {
    auto [dos, task] = caller();
    // A null buffer is accepted with a count of 0, and the call still goes to the DOS layer.
    if (lpBuffer == nullptr && uBytes > 0) return static_cast<UINT>(HFILE_ERROR);
    auto got = dos.read(task, handle_of(hFile), {static_cast<std::uint8_t*>(lpBuffer), uBytes});
    return got ? static_cast<UINT>(*got) : static_cast<UINT>(HFILE_ERROR);
}

UINT WINAPI _lwrite(HFILE hFile, LPCSTR lpBuffer, UINT uBytes) {
    auto [dos, task] = caller();
    if (lpBuffer == nullptr && uBytes > 0) return static_cast<UINT>(HFILE_ERROR);
    auto written = dos.write(task, handle_of(hFile), {reinterpret_cast<const std::uint8_t*>(lpBuffer), uBytes});
    return written ? static_cast<UINT>(*written) : static_cast<UINT>(HFILE_ERROR);
}

LONG WINAPI _llseek(HFILE hFile, LONG lOffset, int iOrigin) {
    auto [dos, task] = caller();
    // The cast below is valid only for 0 to 2, where the FILE_ values and SeekOrigin agree.
    if (iOrigin < FILE_BEGIN || iOrigin > FILE_END) return -1;
    auto position = dos.seek(task, handle_of(hFile), lOffset, static_cast<winsys::dos::SeekOrigin>(iOrigin));
    return position ? static_cast<LONG>(*position) : -1;
}

HFILE WINAPI _lclose(HFILE hFile) {
    auto [dos, task] = caller();
    return dos.close(task, handle_of(hFile)) ? 0 : HFILE_ERROR;
}

UINT WINAPI GetTempFileName(BYTE cDriveLetter, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName) {
    auto [dos, task] = caller();
    if (lpTempFileName == nullptr) return 0;
    char letter = static_cast<char>(cDriveLetter & ~TF_FORCEDRIVE);
    auto made = dos.create_temp_file(task, letter, lpPrefixString ? lpPrefixString : "", uUnique);
    if (!made) return 0;
    // Callers pass 144-byte buffers; the path is never longer than 15.
    std::memcpy(lpTempFileName, made->path.c_str(), made->path.size() + 1);
    return made->unique;
}

BYTE WINAPI GetTempDrive(char) {
    auto [dos, task] = caller();
    // The letter asked about is ignored; the current disk counts from 0, so 2 gives 'C'.
    return static_cast<BYTE>('A' + dos.current_disk(task));
}

UINT WINAPI GetDriveType(int nDrive) {
    auto [dos, task] = caller();
    auto type = dos.drive_type(nDrive);
    if (!type) return 0;
    switch (*type) {
    case winsys::dos::DriveType::removable: return DRIVE_REMOVABLE;
    case winsys::dos::DriveType::fixed: return DRIVE_FIXED;
    case winsys::dos::DriveType::remote: return DRIVE_REMOTE;
    }
    return 0;
}

UINT WINAPI GetWindowsDirectory(LPSTR lpBuffer, UINT uSize) {
    return copy_out(winsys::kernel::current_context().windows_directory, lpBuffer, uSize);
}

UINT WINAPI GetSystemDirectory(LPSTR lpBuffer, UINT uSize) {
    std::string windows = winsys::kernel::current_context().windows_directory;
    // Avoids a doubled backslash when Windows sits in a root: "C:\" gives "C:\SYSTEM".
    if (!windows.empty() && windows.back() != '\\') windows += '\\';
    return copy_out(windows + "SYSTEM", lpBuffer, uSize);
}

UINT WINAPI SetErrorMode(UINT fuErrorMode) {
    auto [dos, task] = caller();
    UINT previous = task.error_mode;
    task.error_mode = fuErrorMode;
    return previous;
}
