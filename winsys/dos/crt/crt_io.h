// The C runtime's low-level file functions over the DOS calls: handles are
// DOS handles; failures return -1 and set the task's errno and _doserrno.
#pragma once

#include <cstdint>

namespace winsys::crt {

// open / sopen flags.
constexpr int o_rdonly = 0x0000;
constexpr int o_wronly = 0x0001;
constexpr int o_rdwr = 0x0002;
constexpr int o_append = 0x0008;
constexpr int o_creat = 0x0100;
constexpr int o_trunc = 0x0200;
constexpr int o_excl = 0x0400;
constexpr int o_text = 0x4000;   // the default: CR LF <-> LF, Ctrl-Z ends the file
constexpr int o_binary = 0x8000;

// sopen sharing.
constexpr int sh_compat = 0x00;
constexpr int sh_denyrw = 0x10;
constexpr int sh_denywr = 0x20;
constexpr int sh_denyrd = 0x30;
constexpr int sh_denyno = 0x40;

// Permission and stat mode bits.
constexpr int s_iexec = 0x0040;
constexpr int s_iwrite = 0x0080;
constexpr int s_iread = 0x0100;
constexpr int s_ifdir = 0x4000;
constexpr int s_ifreg = 0x8000;

// What stat reports. The modification time is host seconds, from the
// two-second DOS stamp.
struct stat_t {
    std::int16_t st_dev = 0;   // drive, 0 = A
    std::uint16_t st_mode = 0;
    std::int16_t st_nlink = 1;
    std::int32_t st_size = 0;
    std::int64_t st_modified = 0;
};

// Modes of `locking`.
constexpr int lk_unlck = 0;  // unlock
constexpr int lk_lock = 1;   // lock, tried 10 times a second apart
constexpr int lk_nblck = 2;  // lock or fail at once
constexpr int lk_rlck = 3;   // as lk_lock
constexpr int lk_nbrlck = 4; // as lk_nblck
constexpr int e_deadlock = 36;

int open(const char* path, int oflag, int pmode = 0);
int sopen(const char* path, int oflag, int shflag, int pmode = 0);
int creat(const char* path, int pmode);
int read(int handle, void* buffer, unsigned count);
int write(int handle, const void* buffer, unsigned count);
long lseek(int handle, long offset, int origin);
int close(int handle);
// `nbytes` bytes from the handle's position locked against other handles
// (13 with _doserrno 33 when another holds any; 36 after the 10 tries of
// lk_lock); see DosFileSystem::lock_region for what a lock keeps out.
int locking(int handle, int mode, long nbytes);

int unlink(const char* path);
int remove(const char* path);
int rename(const char* old_path, const char* new_path);
// Beyond that runtime: `target` replaced by `source` in one step (same drive),
// for saves that must leave the old file or the new one, never neither.
int replace(const char* source, const char* target);
// Beyond that runtime: the same only while `target` exists (-1 with e_noent
// when another process removed or renamed it meanwhile, and nothing changes).
// `held`, when not -1, is a handle of the caller open on `target` that does
// not count as the target being open: it may keep others from writing until
// the new file stands, and stays open on the old, nameless file.
int replace_existing(const char* source, const char* target, int held = -1);
// Beyond that runtime: unlink and rename through `held`, a handle of the
// caller open on the file, which does not count as the file being open
// (others' handles still do). They fail with e_noent when the name no longer
// names the held file; a renamed file keeps the handle.
int unlink_held(int held, const char* path);
int rename_held(int held, const char* old_path, const char* new_path);
int mkdir(const char* path);
int rmdir(const char* path);
int chdir(const char* path);
char* getcwd(char* buffer, int length);
char* _getdcwd(int drive, char* buffer, int length);
// The full path as DOS normalises it ("C:\DIR\NAME.EXT", upper case); the
// entry need not exist. nullptr (errno set) for a path DOS refuses or one
// longer than `length` - 1.
char* _fullpath(char* buffer, const char* path, int length);
int stat(const char* path, stat_t* result);
int access(const char* path, int mode);

} // namespace winsys::crt
