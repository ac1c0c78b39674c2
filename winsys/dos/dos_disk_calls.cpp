// Disk space in DOS cluster arithmetic (36h), the drives' limits, and
// temporary files.
#include <sys/statvfs.h>

#include <algorithm>
#include <cstdio>

#include "winsys/dos/dos_file_system.h"
#include "winsys/dos/dos_name.h"
#include "winsys/dos/file_system_internals.h"
#include "winsys/base/clock/machine_clock.h"

namespace winsys::dos {

namespace {

// Works out drive sizes in bytes, turns them into cluster counts that fit 16 bits, and makes names
// for temporary files. A drive with limit_kb is measured against the bytes stored below its root,
// which a walk of the tree counts and target.used keeps under usage_mutex; a drive without it
// takes its figures from statvfs. usage_changed adjusts or drops the kept count between walks,
// while disk_free asks for a fresh walk.
constexpr std::uint64_t kBytesPerSector = 512;
constexpr std::uint64_t kMaxSectorsPerCluster = 64; // 32 KB clusters
// The largest count a 16-bit field holds. With 64 sectors of 512 bytes, 65535 clusters make
// 2,147,450,880 bytes, the most that disk_free can report.
constexpr std::uint64_t kMaxClusters = 65535;

std::uint64_t bytes_stored(const std::filesystem::path& root) {
    std::uint64_t total = 0;
    std::error_code error;
    // Links to directories are not entered and links to files are not counted. An error ends the
    // walk with the total reached so far.
    for (auto it = std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored) && !it->is_symlink(ignored)) total += it->file_size(ignored);
    }
    return total;
}

} // namespace

std::uint64_t DosFileSystem::drive_capacity(const Drive& target) const {
    if (target.config.limit_kb) return *target.config.limit_kb * 1024;
    struct statvfs info {};
    if (::statvfs(target.root.c_str(), &info) != 0) return 0;
    // f_blocks is counted in units of f_frsize, not of f_bsize.
    return static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize;
}

std::uint64_t DosFileSystem::drive_free(const Drive& target, bool fresh) const {
    struct statvfs info {};
    std::uint64_t host_free = 0;
    if (::statvfs(target.root.c_str(), &info) == 0) {
        host_free = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
    }
    if (!target.config.limit_kb) return host_free;
    // Held during the walk too, so a usage_changed from another thread waits for the finished
    // count.
    std::lock_guard lock(target.usage_mutex);
    if (fresh || !target.used) target.used = bytes_stored(target.root);
    std::uint64_t capacity = drive_capacity(target);
    // The subtraction is unsigned and would wrap when the files already exceed the limit; that
    // case gives 0.
    std::uint64_t left = *target.used >= capacity ? 0 : capacity - *target.used;
    // A limit may promise more than the host has left, so the smaller figure counts.
    return std::min(left, host_free);
}

void DosFileSystem::usage_changed(const Drive& target, std::int64_t delta) const {
    if (!target.config.limit_kb) return;
    std::lock_guard lock(target.usage_mutex);
    // Without a count there is nothing to adjust: the next drive_free walks the tree and sees the
    // change itself.
    if (!target.used) return;
    if (delta == 0) {
        target.used.reset(); // unknown change (a delete, a replace): count again when needed
        return;
    }
    // Signed, so that a shrinking file can be taken off: 1000 bytes used and a delta of -1500 give
    // -500, kept as 0.
    std::int64_t now = static_cast<std::int64_t>(*target.used) + delta;
    target.used = static_cast<std::uint64_t>(std::max<std::int64_t>(now, 0));
}

Result<DiskFree, DosError> DosFileSystem::disk_free(TaskDosState& task, int number) {
    char letter = number == 0 ? task.drive : static_cast<char>('A' + number - 1);
    const Drive* target = number < 0 || number > 26 ? nullptr : drive(letter);
    if (target == nullptr) return noted(task, Result<DiskFree, DosError>(fail(DosError::invalid_drive)));
    if (target->not_ready) return noted(task, Result<DiskFree, DosError>(fail(DosError::not_ready)));

    std::uint64_t capacity = drive_capacity(*target);
    std::uint64_t free = std::min(drive_free(*target, true), capacity);
    std::uint64_t sectors = 1;
    // Doubles the cluster until the count fits. 100 MB is 204,800 sectors: 1 sector gives 204,800
    // clusters, 2 give 102,400, 4 give 51,200, which is where it stops.
    while (sectors < kMaxSectorsPerCluster && capacity / (sectors * kBytesPerSector) > kMaxClusters) {
        sectors *= 2;
    }
    std::uint64_t cluster = sectors * kBytesPerSector;
    DiskFree result;
    result.sectors_per_cluster = static_cast<std::uint16_t>(sectors);
    result.bytes_per_sector = static_cast<std::uint16_t>(kBytesPerSector);
    // Above 2 GB the loop ends at 64 sectors with too many clusters still: 4 GB would be 131,072,
    // reported as 65535.
    result.total_clusters = static_cast<std::uint16_t>(std::min(capacity / cluster, kMaxClusters));
    result.free_clusters = static_cast<std::uint16_t>(
        std::min<std::uint64_t>(free / cluster, result.total_clusters));
    return result;
}

Result<DosFileSystem::TempFile, DosError> DosFileSystem::create_temp_file(TaskDosState& task, char letter,
                                                                          std::string_view prefix,
                                                                          std::uint16_t unique) {
    if (letter == 0) letter = task.drive;
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (drive(letter) == nullptr) return noted(task, Result<TempFile, DosError>(fail(DosError::invalid_drive)));

    // Up to three bytes of the prefix that may stand in a name.
    std::string head;
    for (char c : oem_upper_name(prefix)) {
        if (head.size() == 3) break;
        if (normalise_name(std::string(1, c))) head += c;
    }
    // Drive C, head "ABC" and number 1Ah give C:\~ABC001A.TMP. One tilde, three bytes and four
    // digits fill the eight places of a DOS name.
    auto name_for = [&](std::uint16_t number) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(number));
        return std::string{letter, ':', '\\', '~'} + head + digits + ".TMP";
    };
    // A number given by the caller only makes the name; no file is created or looked for.
    if (unique != 0) return TempFile{name_for(unique), unique};

    // The multiplier is odd, so at the same tick two owners that differ in their low 16 bits start
    // at different numbers.
    std::uint16_t start = static_cast<std::uint16_t>(clock_.tick_count() ^ (task.owner * 40503u));
    for (std::uint32_t step = 0; step < 0x10000; ++step) {
        auto number = static_cast<std::uint16_t>(start + step);
        // The sum wraps past FFFFh to 0, which is skipped because a unique of 0 asks for a search.
        if (number == 0) continue;
        std::string path = name_for(number);
        auto handle = create_new(task, path, 0);
        if (handle) {
            (void)close(task, *handle);
            return TempFile{path, number};
        }
        // Only a taken name is worth another number; any other error ends the search. The file
        // made on success stays behind, closed, and keeps the name taken.
        if (handle.error() != DosError::file_exists) return fail(handle.error());
    }
    return noted(task, Result<TempFile, DosError>(fail(DosError::file_exists)));
}

} // namespace winsys::dos
