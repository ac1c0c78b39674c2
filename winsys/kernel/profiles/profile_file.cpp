#include "winsys/kernel/profiles/profile_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "winsys/base/faults/fault_injector.h"

namespace winsys::profiles {
namespace {

// The DOS layer keeps a file's attributes here; a rewrite must carry them over.
constexpr const char* kDosAttributesXattr = "user.DOSATTRIB";

// The temporary file is written in pieces, each a counted write.
constexpr std::size_t kWriteChunk = 4096;

class UniqueFd {
  public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

  private:
    int fd_;
};

// Removes the temporary file unless the rename consumed it.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return path_; }
    void consumed() { path_.clear(); }

  private:
    std::string path_;
};

FileStamp stamp_of(const struct stat& st) {
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::int64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 +
                         st.st_mtim.tv_nsec};
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Reads from the start to the end; false on a read error.
bool read_all(int fd, std::string& bytes) {
    bytes.clear();
    char buffer[16384];
    off_t offset = 0;
    for (;;) {
        ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
        offset += got;
    }
}

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

bool lock_exclusive(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // the whole file, however long it grows
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLKW, &lock) == 0) return true;
        if (errno != EINTR) return false;
    }
}

std::optional<ProfileError> check_fault(FaultInjector* faults, FaultOp op, std::size_t& allowed) {
    if (faults == nullptr) return std::nullopt;
    auto fault = faults->check(op);
    if (!fault) return std::nullopt;
    allowed = fault->action == FaultAction::short_write ? fault->short_bytes : 0;
    return ProfileError::injected;
}

// The DOS attributes of the locked original, if it has them.
Result<std::optional<std::vector<char>>, ProfileError> dos_attributes_of(int fd) {
    ssize_t size = ::fgetxattr(fd, kDosAttributesXattr, nullptr, 0);
    if (size < 0) {
        if (errno == ENODATA || errno == ENOTSUP) return std::optional<std::vector<char>>{};
        return fail(ProfileError::unreadable);
    }
    std::vector<char> value(static_cast<std::size_t>(size));
    size = ::fgetxattr(fd, kDosAttributesXattr, value.data(), value.size());
    if (size < 0) return fail(ProfileError::unreadable);
    value.resize(static_cast<std::size_t>(size));
    return std::optional<std::vector<char>>{std::move(value)};
}

std::string temporary_prefix(const std::filesystem::path& path) {
    // A leading dot keeps the temporary name out of the DOS name space.
    return "." + path.filename().string() + ".~";
}

// Only the holder of the lock on the current file has a temporary file, so
// any other one was left by a writer that died; it goes.
void remove_stale_temporaries(const std::filesystem::path& path) {
    std::string prefix = temporary_prefix(path);
    std::error_code error;
    std::filesystem::directory_iterator entries(path.parent_path(), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix))
            ::unlink(entries->path().c_str());
    }
}

// Writes `text` to a temporary file beside `path`, with the original's mode,
// owner and DOS attributes, makes it durable and renames it over `path`.
Status<ProfileError> replace_file(const std::filesystem::path& path, int original_fd,
                                  const struct stat& original, std::string_view text,
                                  FaultInjector* faults) {
    std::size_t allowed = 0;
    if (auto error = check_fault(faults, FaultOp::create, allowed)) return fail(*error);

    std::filesystem::path folder = path.parent_path();
    std::string pattern = (folder / (temporary_prefix(path) + "XXXXXX")).string();
    UniqueFd temp(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!temp) return fail(ProfileError::unwritable);
    TemporaryFile guard(pattern);

    if (::fchmod(temp.get(), original.st_mode & 07777) != 0) return fail(ProfileError::unwritable);
    if (::geteuid() == 0) (void)::fchown(temp.get(), original.st_uid, original.st_gid);
    auto attributes = dos_attributes_of(original_fd);
    if (!attributes) return fail(attributes.error());
    if (*attributes && ::fsetxattr(temp.get(), kDosAttributesXattr, (*attributes)->data(),
                                   (*attributes)->size(), 0) != 0)
        return fail(ProfileError::unwritable);

    for (std::size_t offset = 0; offset < text.size();) {
        std::size_t piece = std::min(kWriteChunk, text.size() - offset);
        if (auto error = check_fault(faults, FaultOp::write, allowed)) {
            (void)write_all(temp.get(), text.data() + offset, std::min(allowed, piece));
            return fail(*error);
        }
        if (!write_all(temp.get(), text.data() + offset, piece)) return fail(ProfileError::unwritable);
        offset += piece;
    }
    if (::fsync(temp.get()) != 0) return fail(ProfileError::unwritable);

    if (auto error = check_fault(faults, FaultOp::rename, allowed)) return fail(*error);
    if (::rename(guard.path().c_str(), path.c_str()) != 0) return fail(ProfileError::unwritable);
    guard.consumed();

    // The rename itself must survive a power cut too.
    UniqueFd directory(::open(folder.empty() ? "." : folder.c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory) (void)::fsync(directory.get());
    return {};
}

} // namespace

Result<ProfileText, ProfileError> read_profile_file(const std::filesystem::path& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        if (errno == ENOENT || errno == ENOTDIR) return ProfileText{};
        return fail(ProfileError::unreadable);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return fail(ProfileError::unreadable);
    ProfileText text;
    if (!read_all(fd.get(), text.bytes)) return fail(ProfileError::unreadable);
    text.stamp = stamp_of(st);
    return text;
}

std::optional<FileStamp> stamp_profile_file(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return stamp_of(st);
}

Status<ProfileError> rewrite_profile_file(const std::filesystem::path& path,
                                          const ProfileRewrite& rewrite, FaultInjector* faults) {
    for (;;) {
        bool created = false;
        UniqueFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
        if (!fd) {
            if (errno != ENOENT) return fail(ProfileError::unwritable);
            if (!rewrite("")) return {};
            // The lock needs an object: an empty file reads as the missing one did.
            fd = UniqueFd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
            if (!fd) return fail(ProfileError::unwritable);
            created = true;
        }
        if (!lock_exclusive(fd.get())) return fail(ProfileError::unwritable);

        // Another writer may have renamed a new version over the path while
        // this one waited: then lock that one instead.
        struct stat locked {}, current {};
        if (::fstat(fd.get(), &locked) != 0 || !S_ISREG(locked.st_mode))
            return fail(ProfileError::unwritable);
        if (::stat(path.c_str(), &current) != 0 || !same_file(locked, current)) continue;

        std::string bytes;
        if (!read_all(fd.get(), bytes)) return fail(ProfileError::unreadable);
        auto next = rewrite(bytes);
        if (!next) return {};
        remove_stale_temporaries(path);
        auto replaced = replace_file(path, fd.get(), locked, *next, faults);
        // A failed first write leaves no empty file behind where there was none.
        if (!replaced && created && locked.st_size == 0) ::unlink(path.c_str());
        return replaced;
    }
}

} // namespace winsys::profiles
