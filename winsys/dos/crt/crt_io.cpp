/*
 * Carries out the C runtime's file calls on the DOS file system for the calling task, turning a
 * DOS error into -1 or nullptr through failed and failed_with_errno. sopen settles text and append
 * mode once and keeps them as flags on the open file, where read and write look them up to choose
 * between a raw transfer and the CR LF translation of text_read and text_write. Nothing is
 * buffered here, so the handle's DOS position is the state the calls share: reads and writes
 * advance it, lseek moves it, and locking starts its region there.
 */
#include "winsys/dos/crt/crt_io.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "winsys/dos/crt/crt_errno.h"
#include "winsys/dos/crt/runtime_access.h"
#include "winsys/dos/dos_name.h"
#include "winsys/dos/dos_stamp.h"

namespace winsys::crt {

namespace {

using detail::failed;
using detail::failed_with_errno;
using dos::DosError;

constexpr std::uint8_t kCtrlZ = 0x1A;

// Does not refuse negative handles: -1 becomes 65535, so a function for which -1 means "no handle"
// has to test for it before converting.
std::uint16_t handle_of(int handle) { return static_cast<std::uint16_t>(handle); }

// Takes the five sharing values exactly, with no other bits. sopen does not pass this error on; it
// reports e_inval with DOS code 0.
Result<dos::ShareMode, DosError> share_of(int shflag) {
    switch (shflag) {
    case sh_compat: return dos::ShareMode::compatibility;
    case sh_denyrw: return dos::ShareMode::deny_all;
    case sh_denywr: return dos::ShareMode::deny_write;
    case sh_denyrd: return dos::ShareMode::deny_read;
    case sh_denyno: return dos::ShareMode::deny_none;
    default: return fail(DosError::invalid_parameter);
    }
}

// Must not be reached with a count of 0 from write, since an empty DOS write cuts the file at the
// position; sopen relies on that very effect to truncate.
int raw_write(dos::DosFileSystem& fs, dos::TaskDosState& task, std::uint16_t handle,
              const std::uint8_t* data, std::size_t count) {
    auto written = fs.write(task, handle, {data, count});
    if (!written) return failed(task, written.error());
    // A full disk shows up as a successful write of 0 bytes, so it is turned into a failure here.
    // A partly stored block still counts as success and returns the smaller number.
    if (*written == 0 && count > 0) return failed_with_errno(task, e_nospc, 39);
    return static_cast<int>(*written);
}

// Text mode: CR LF becomes LF, and a Ctrl-Z ends the file (the position
// stays on it, so every later read gives 0 too).
int text_read(dos::DosFileSystem& fs, dos::TaskDosState& task, std::uint16_t handle,
              std::uint8_t* out, unsigned count) {
    // The raw bytes land in the caller's buffer and are squeezed in place. This works because kept
    // never passes i, so a byte is read before it can be overwritten.
    auto got = fs.read(task, handle, {out, count});
    if (!got) return failed(task, got.error());
    std::size_t raw = *got;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < raw; ++i) {
        std::uint8_t c = out[i];
        // Steps back over the Ctrl-Z and all that was read after it: with 10 raw bytes and the
        // Ctrl-Z at index 6, the seek is -4 and 6 raw bytes are translated.
        if (c == kCtrlZ) {
            (void)fs.seek(task, handle, -static_cast<std::int32_t>(raw - i), dos::SeekOrigin::current);
            break;
        }
        if (c == '\r') {
            // Within the block a CR is dropped only when an LF follows, and that LF is kept on the
            // next turn. CR CR LF therefore becomes CR LF, and a lone CR stays.
            if (i + 1 < raw) {
                if (out[i + 1] == '\n') continue;
            } else {
                // The CR is the last byte of the block, so its partner may still be in the file.
                // Dropping it unseen would make a one-byte read return 0, which looks like the end
                // of the file. One more byte is read: an LF is consumed and replaces the CR,
                // anything else is given back by the seek, and at the end of the file the CR
                // stays.
                std::uint8_t next = 0;
                auto peeked = fs.read(task, handle, {&next, 1});
                if (peeked && *peeked == 1) {
                    if (next == '\n') c = '\n';
                    else (void)fs.seek(task, handle, -1, dos::SeekOrigin::current);
                }
            }
        }
        out[kept++] = c;
    }
    return static_cast<int>(kept);
}

// Expands the whole block before writing, so a line end and its CR go out in one DOS call. The
// result counts the caller's bytes, not the stored ones: 3 bytes "a", LF, "b" are stored as 4 and
// return 3.
int text_write(dos::DosFileSystem& fs, dos::TaskDosState& task, std::uint16_t handle,
               const std::uint8_t* data, unsigned count) {
    std::vector<std::uint8_t> raw;
    // Room for one line end in eight bytes; more of them only make the vector grow.
    raw.reserve(count + count / 8 + 1);
    for (unsigned i = 0; i < count; ++i) {
        if (data[i] == '\n') raw.push_back('\r');
        raw.push_back(data[i]);
    }
    int stored = raw_write(fs, task, handle, raw.data(), raw.size());
    if (stored < 0 || static_cast<std::size_t>(stored) == raw.size()) return stored < 0 ? stored : static_cast<int>(count);
    // A short write: count the caller's bytes that made it whole.
    std::size_t used = 0;
    unsigned consumed = 0;
    // Walks the caller's bytes until their stored widths exceed what was written. If 2 of the 4
    // bytes for "a", LF, "b" were stored, "a" uses 1, the LF would bring it to 3, and the result
    // is 1.
    while (consumed < count) {
        std::size_t width = data[consumed] == '\n' ? 2 : 1;
        if (used + width > static_cast<std::size_t>(stored)) break;
        used += width;
        ++consumed;
    }
    return static_cast<int>(consumed);
}

bool executable_name(const char* path) {
    const char* dot = std::strrchr(path, '.');
    // A separator after the last dot means the dot belongs to a directory, as in C:\A.B\RUN, and
    // the name itself has no extension.
    if (dot == nullptr || std::strpbrk(dot, "\\/") != nullptr) return false;
    std::string extension = dos::oem_upper_name(dot + 1);
    return extension == "EXE" || extension == "COM" || extension == "BAT";
}

// A path handed out whole with its NUL, or nullptr with e_range when the
// buffer cannot take it.
char* path_out(dos::TaskDosState& task, const std::string& text, char* buffer, int length) {
    // Callers have already refused a length of 0 or less; a negative one would turn into a huge
    // size here and pass. "C:\DIR" has 6 characters and needs a length of 7.
    if (text.size() + 1 > static_cast<std::size_t>(length)) {
        failed_with_errno(task, e_range);
        return nullptr;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

// The common frame of the calls that take one path and return nothing but success: `call` gets the
// file system, the task and a path that is not null.
int path_call(const char* path, auto call) {
    auto [fs, task] = detail::runtime();
    if (path == nullptr) return failed_with_errno(task, e_inval);
    if (auto done = call(fs, task, path); !done) return failed(task, done.error());
    return 0;
}

} // namespace

int sopen(const char* path, int oflag, int shflag, int pmode) {
    auto [fs, task] = detail::runtime();
    // The low two bits hold the access: 0, 1 and 2 are read, write and both, and 3 has no meaning.
    if (path == nullptr || (oflag & 3) == 3) return failed_with_errno(task, e_inval);
    auto share = share_of(shflag);
    if (!share) return failed_with_errno(task, e_inval);
    dos::OpenMode mode{static_cast<dos::Access>(oflag & 3), *share};

    // DOS takes access and sharing in one byte: o_rdwr with sh_denywr gives 0x22.
    std::uint8_t mode_byte = static_cast<std::uint8_t>((oflag & 3) | shflag);
    bool exclusive = (oflag & o_creat) && (oflag & o_excl);
    // This starting value is never reported: without o_excl the open replaces it, and with it the
    // create does.
    Result<std::uint16_t, DosError> handle = fail(DosError::file_exists);
    if (!exclusive) handle = fs.open(task, path, mode_byte);
    // An existing file is tried first, and only "file not found" leads to creation; a sharing or
    // access error must reach the caller instead. Exclusive creation skips the open and leaves it
    // to create_new to refuse a name that exists.
    if (exclusive || (!handle && handle.error() == DosError::file_not_found && (oflag & o_creat))) {
        // pmode matters only for a file made here. Without s_iwrite it gets the read-only
        // attribute, while this handle still has the access asked for in oflag.
        std::uint8_t attributes = (pmode & s_iwrite) ? 0 : dos::attribute::read_only;
        handle = fs.create_new(task, path, attributes, mode);
    } else if (handle && (oflag & o_trunc) && mode.access != dos::Access::read) {
        // The position is 0 right after opening, so writing nothing there empties the file. A
        // handle opened for reading only is left alone. If the cut fails, the handle is closed, as
        // the caller will never learn its number.
        if (auto cut = fs.write(task, *handle, {}); !cut) {
            (void)fs.close(task, *handle);
            return failed(task, cut.error());
        }
    }
    if (!handle) return failed(task, handle.error());
    dos::OpenFile* file = fs.open_file(task, *handle);
    // Text is the default: the flag is set unless o_binary was given, whether or not o_text was.
    // The flags are set on both paths, for an opened and a created file.
    file->runtime_flags = ((oflag & o_binary) ? 0 : detail::kTextHandle) |
                          ((oflag & o_append) ? detail::kAppendHandle : 0);
    return *handle;
}

int open(const char* path, int oflag, int pmode) { return sopen(path, oflag, sh_compat, pmode); }

// o_rdwr without o_excl: an existing file is emptied and keeps its attributes, and pmode then has
// no effect.
int creat(const char* path, int pmode) { return sopen(path, o_creat | o_trunc | o_rdwr, sh_compat, pmode); }

int read(int handle, void* buffer, unsigned count) {
    auto [fs, task] = detail::runtime();
    // The handle is looked up before the buffer is checked, so a bad handle is the error reported
    // when both are wrong. A null buffer is accepted with a count of 0.
    dos::OpenFile* file = fs.open_file(task, handle_of(handle));
    if (file == nullptr) return failed(task, DosError::invalid_handle);
    if (buffer == nullptr && count > 0) return failed_with_errno(task, e_inval);
    auto* out = static_cast<std::uint8_t*>(buffer);
    if (file->runtime_flags & detail::kTextHandle) return text_read(fs, task, handle_of(handle), out, count);
    auto got = fs.read(task, handle_of(handle), {out, count});
    if (!got) return failed(task, got.error());
    return static_cast<int>(*got);
}

int write(int handle, const void* buffer, unsigned count) {
    auto [fs, task] = detail::runtime();
    dos::OpenFile* file = fs.open_file(task, handle_of(handle));
    if (file == nullptr) return failed(task, DosError::invalid_handle);
    if (buffer == nullptr && count > 0) return failed_with_errno(task, e_inval);
    if (count == 0) return 0; // unlike DOS, the runtime's write of nothing cuts nothing
    // Moves to the end before every write, because an lseek or a read may have moved the position
    // since the last one.
    if (file->runtime_flags & detail::kAppendHandle) {
        if (auto end = fs.seek(task, handle_of(handle), 0, dos::SeekOrigin::end); !end) return failed(task, end.error());
    }
    const auto* data = static_cast<const std::uint8_t*>(buffer);
    if (file->runtime_flags & detail::kTextHandle) return text_write(fs, task, handle_of(handle), data, count);
    return raw_write(fs, task, handle_of(handle), data, count);
}

// Offsets are raw file bytes in text mode too: after "a", CR, LF, "b" is read as 3 characters, the
// position is 4.
long lseek(int handle, long offset, int origin) {
    auto [fs, task] = detail::runtime();
    if (origin < 0 || origin > 2) return failed_with_errno(task, e_inval);
    // DOS offsets have 32 bits while the host's long may have 64; the check keeps the cast from
    // changing the value.
    if (offset < INT32_MIN || offset > INT32_MAX) return failed_with_errno(task, e_inval);
    auto position = fs.seek(task, handle_of(handle), static_cast<std::int32_t>(offset),
                            static_cast<dos::SeekOrigin>(origin));
    if (!position) return failed(task, position.error());
    return static_cast<long>(*position);
}

int close(int handle) {
    auto [fs, task] = detail::runtime();
    if (auto closed = fs.close(task, handle_of(handle)); !closed) return failed(task, closed.error());
    return 0;
}

int locking(int handle, int mode, long nbytes) {
    constexpr int kBlockingTries = 10;
    auto [fs, task] = detail::runtime();
    if (mode < lk_unlck || mode > lk_nbrlck || nbytes <= 0 || nbytes > UINT32_MAX) {
        return failed_with_errno(task, e_inval);
    }
    // A seek by 0 from the current position moves nothing; it yields the start of the region. To
    // unlock, the caller must first return to the position it had when locking.
    auto position = fs.seek(task, handle_of(handle), 0, dos::SeekOrigin::current);
    if (!position) return failed(task, position.error());
    const auto length = static_cast<std::uint32_t>(nbytes);
    if (mode == lk_unlck) {
        if (auto unlocked = fs.unlock_region(task, handle_of(handle), *position, length); !unlocked) {
            return failed(task, unlocked.error());
        }
        return 0;
    }
    const bool blocking = mode == lk_lock || mode == lk_rlck;
    for (int attempt = 1;; ++attempt) {
        auto locked = fs.lock_region(task, handle_of(handle), *position, length);
        if (locked) return 0;
        // Only a lock conflict is worth waiting for; other errors end the call at once, even in
        // the blocking modes.
        if (locked.error() != DosError::lock_violation || !blocking) return failed(task, locked.error());
        // The tenth failure returns without another sleep, so the calling thread waits about 9
        // seconds at most between tries.
        if (attempt == kBlockingTries) return failed_with_errno(task, e_deadlock, 33);
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}

int unlink(const char* path) {
    return path_call(path, [](auto& fs, auto& task, const char* p) { return fs.remove_file(task, p); });
}

int remove(const char* path) { return unlink(path); }

int rename(const char* old_path, const char* new_path) {
    auto [fs, task] = detail::runtime();
    if (old_path == nullptr || new_path == nullptr) return failed_with_errno(task, e_inval);
    if (auto moved = fs.rename(task, old_path, new_path); !moved) return failed(task, moved.error());
    return 0;
}

int replace(const char* source, const char* target) {
    auto [fs, task] = detail::runtime();
    if (source == nullptr || target == nullptr) return failed_with_errno(task, e_inval);
    if (auto replaced = fs.replace_file(task, source, target); !replaced) return failed(task, replaced.error());
    return 0;
}

int replace_existing(const char* source, const char* target, int held) {
    auto [fs, task] = detail::runtime();
    if (source == nullptr || target == nullptr) return failed_with_errno(task, e_inval);
    std::optional<std::uint16_t> holding;
    // A held of -1 must stay an empty optional; converted, it would name handle 65535.
    if (held >= 0) holding = handle_of(held);
    if (auto replaced = fs.replace_existing_file(task, source, target, holding); !replaced)
        return failed(task, replaced.error());
    return 0;
}

int unlink_held(int held, const char* path) {
    auto [fs, task] = detail::runtime();
    // Unlike in replace_existing, the held handle is required here, so a negative one is an error.
    if (path == nullptr || held < 0) return failed_with_errno(task, e_inval);
    if (auto removed = fs.remove_file(task, path, handle_of(held)); !removed) return failed(task, removed.error());
    return 0;
}

int rename_held(int held, const char* old_path, const char* new_path) {
    auto [fs, task] = detail::runtime();
    if (old_path == nullptr || new_path == nullptr || held < 0) return failed_with_errno(task, e_inval);
    if (auto moved = fs.rename(task, old_path, new_path, handle_of(held)); !moved) return failed(task, moved.error());
    return 0;
}

int mkdir(const char* path) {
    return path_call(path, [](auto& fs, auto& task, const char* p) { return fs.make_directory(task, p); });
}

int rmdir(const char* path) {
    return path_call(path, [](auto& fs, auto& task, const char* p) { return fs.remove_directory(task, p); });
}

int chdir(const char* path) {
    return path_call(path, [](auto& fs, auto& task, const char* p) { return fs.change_directory(task, p); });
}

char* _getdcwd(int drive, char* buffer, int length) {
    auto [fs, task] = detail::runtime();
    if (buffer == nullptr || length <= 0) {
        failed_with_errno(task, e_inval);
        return nullptr;
    }
    auto directory = fs.current_directory(task, drive);
    if (!directory) {
        failed(task, directory.error());
        return nullptr;
    }
    // Drive 0 is the task's current drive, otherwise 1 is A: 3 gives 'C'. The directory comes
    // without drive or leading backslash, so "WORK" becomes "C:\WORK".
    char letter = drive == 0 ? task.drive : static_cast<char>('A' + drive - 1);
    return path_out(task, std::string{letter, ':', '\\'} + *directory, buffer, length);
}

char* getcwd(char* buffer, int length) { return _getdcwd(0, buffer, length); }

char* _fullpath(char* buffer, const char* path, int length) {
    auto [fs, task] = detail::runtime();
    if (buffer == nullptr || path == nullptr || length <= 0) {
        failed_with_errno(task, e_inval);
        return nullptr;
    }
    auto full = fs.full_path(path, task);
    if (!full) {
        failed(task, full.error());
        return nullptr;
    }
    return path_out(task, *full, buffer, length);
}

int stat(const char* path, stat_t* result) {
    auto [fs, task] = detail::runtime();
    // Wildcards are refused first, because find_first below would take them as a pattern and
    // report whichever entry matched.
    if (path == nullptr || result == nullptr || dos::has_wildcards(path)) return failed_with_errno(task, e_noent, 2);
    auto full = fs.full_path(path, task);
    if (!full) return failed(task, full.error());
    // Filled in locally and copied out at the end, so a failure leaves *result untouched.
    stat_t out;
    out.st_dev = static_cast<std::int16_t>((*full)[0] - 'A');
    // A root such as "C:\" has no directory entry to find. Asking for the drive's free space shows
    // whether the drive is there; size and time stay 0. disk_free counts drives from 1, st_dev
    // from 0.
    if (full->size() == 3) { // a root
        auto free = fs.disk_free(task, (*full)[0] - 'A' + 1);
        if (!free) return failed(task, free.error());
        out.st_mode = s_ifdir | s_iread | s_iwrite | s_iexec;
    } else {
        dos::FindData data;
        auto found = fs.find_first(task, *full, dos::attribute::hidden | dos::attribute::system |
                                                    dos::attribute::directory, data);
        // A search without a match ends in no_more_files, which is reported as a missing file.
        if (!found) return failed(task, found.error() == DosError::no_more_files ? DosError::file_not_found : found.error());
        bool directory = data.attrib & dos::attribute::directory;
        // A read-only text file gives 0x8100, and copying the owner's bits down below makes it
        // 0x8124. A writable .EXE goes from 0x81C0 to 0x81FF.
        out.st_mode = static_cast<std::uint16_t>(
            (directory ? s_ifdir | s_iexec : s_ifreg) | s_iread |
            ((data.attrib & dos::attribute::read_only) ? 0 : s_iwrite) | (executable_name(path) ? s_iexec : 0));
        out.st_size = static_cast<std::int32_t>(data.size);
        out.st_modified = dos::host_from_stamp({data.wr_date, data.wr_time});
    }
    // The owner's bits stand for group and others too, as on DOS.
    out.st_mode = static_cast<std::uint16_t>(out.st_mode | ((out.st_mode & 0x01C0) >> 3) | ((out.st_mode & 0x01C0) >> 6));
    *result = out;
    return 0;
}

int access(const char* path, int mode) {
    auto [fs, task] = detail::runtime();
    // Only 2 (write) and 4 (read) are allowed. Reading needs no test of its own: a file that
    // exists can be read.
    if (path == nullptr || (mode & ~6) != 0) return failed_with_errno(task, e_inval);
    auto attributes = fs.get_attributes(task, path);
    if (!attributes) {
        auto full = fs.full_path(path, task);
        // A root may have no attributes to get, so a drive that answers disk_free counts as
        // accessible in every mode. Otherwise the first error is reported, not one from this
        // second look.
        bool root = full && full->size() == 3 && fs.disk_free(task, (*full)[0] - 'A' + 1);
        if (!root) return failed(task, attributes.error());
        return 0;
    }
    if ((mode & 2) && (*attributes & dos::attribute::read_only)) return failed(task, DosError::access_denied);
    return 0;
}

} // namespace winsys::crt
