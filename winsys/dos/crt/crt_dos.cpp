#include "winsys/dos/crt/crt_dos.h"

#include <cstring>

#include "winsys/dos/crt/crt_errno.h"
#include "winsys/dos/crt/runtime_access.h"
#include "winsys/base/clock/machine_clock.h"
#include "winsys/base/context/task_context.h"

namespace winsys::crt {

namespace {

using dos::DosError;

// Drops the -1 that detail::failed returns, because this family hands back the DOS code itself:
// error 2 returns 2 and leaves e_noent in errno.
unsigned dos_failure(dos::TaskDosState& task, DosError error) {
    detail::failed(task, error);
    return static_cast<unsigned>(error);
}

// Turns any result that has ok() and error() into the return value, with 0 for success.
template <typename S>
unsigned status_code(dos::TaskDosState& task, const S& status) {
    return status.ok() ? 0 : dos_failure(task, status.error());
}

void to_record(const dos::FindData& data, find_t& record) {
    // The reserved bytes carry the search state, so they are copied along with the visible fields.
    // Lengths come from the caller's record, 21 and 13 bytes, and FindData's arrays must be at
    // least that long.
    std::memcpy(record.reserved, data.reserved, sizeof record.reserved);
    record.attrib = static_cast<char>(data.attrib);
    record.wr_time = data.wr_time;
    record.wr_date = data.wr_date;
    record.size = static_cast<std::int32_t>(data.size);
    std::memcpy(record.name, data.name, sizeof record.name);
}

// Just the reserved bytes go back in, because find_next fills the rest. A caller may alter the
// other fields between calls but must leave these bytes alone.
dos::FindData from_record(const find_t& record) {
    dos::FindData data;
    std::memcpy(data.reserved, record.reserved, sizeof data.reserved);
    return data;
}

LocalTime machine_now() {
    const MachineClock* clock = kernel::current_context().clock;
    // A context without a clock falls back to the host's time.
    if (clock != nullptr) return clock->now();
    return local_time_from_host(std::time(nullptr));
}

} // namespace

unsigned _dos_findfirst(const char* path, unsigned attributes, find_t* record) {
    auto [fs, task] = detail::runtime();
    if (path == nullptr || record == nullptr) return dos_failure(task, DosError::invalid_parameter);
    dos::FindData data;
    auto found = fs.find_first(task, path, static_cast<std::uint8_t>(attributes), data);
    if (!found) return dos_failure(task, found.error());
    // Reached only on success, so a failed search leaves the caller's record as it was.
    to_record(data, *record);
    return 0;
}

unsigned _dos_findnext(find_t* record) {
    auto [fs, task] = detail::runtime();
    if (record == nullptr) return dos_failure(task, DosError::invalid_parameter);
    dos::FindData data = from_record(*record);
    // data is both input and output: the old state goes in, and the state for the next call comes
    // back with the match.
    auto found = fs.find_next(task, data);
    if (!found) return dos_failure(task, found.error());
    to_record(data, *record);
    return 0;
}

unsigned _dos_getfileattr(const char* path, unsigned* attributes) {
    auto [fs, task] = detail::runtime();
    if (path == nullptr || attributes == nullptr) return dos_failure(task, DosError::invalid_parameter);
    auto got = fs.get_attributes(task, path);
    if (!got) return dos_failure(task, got.error());
    *attributes = *got;
    return 0;
}

unsigned _dos_setfileattr(const char* path, unsigned attributes) {
    auto [fs, task] = detail::runtime();
    // Values above one byte are refused instead of cut: 0x120 would otherwise pass as 0x20.
    if (path == nullptr || attributes > 0xFF) return dos_failure(task, DosError::invalid_parameter);
    return status_code(task, fs.set_attributes(task, path, static_cast<std::uint8_t>(attributes)));
}

unsigned _dos_getftime(int handle, unsigned* date, unsigned* time) {
    auto [fs, task] = detail::runtime();
    if (date == nullptr || time == nullptr) return dos_failure(task, DosError::invalid_parameter);
    // Handles are 16 bits wide below this layer, so -1 arrives as 0xFFFF and is left to the file
    // system to judge.
    auto stamp = fs.get_file_time(task, static_cast<std::uint16_t>(handle));
    if (!stamp) return dos_failure(task, stamp.error());
    *date = stamp->date;
    *time = stamp->time;
    return 0;
}

unsigned _dos_setftime(int handle, unsigned date, unsigned time) {
    auto [fs, task] = detail::runtime();
    dos::FileStamp stamp{static_cast<std::uint16_t>(date), static_cast<std::uint16_t>(time)};
    return status_code(task, fs.set_file_time(task, static_cast<std::uint16_t>(handle), stamp));
}

void _dos_getdate(dosdate_t* date) {
    // There is no return value to report through, so a null pointer is ignored and errno stays as
    // it was.
    if (date == nullptr) return;
    LocalTime now = machine_now();
    date->day = static_cast<std::uint8_t>(now.day);
    date->month = static_cast<std::uint8_t>(now.month);
    date->year = static_cast<std::uint16_t>(now.year);
    date->dayofweek = static_cast<std::uint8_t>(now.weekday);
}

void _dos_gettime(dostime_t* time) {
    if (time == nullptr) return;
    LocalTime now = machine_now();
    time->hour = static_cast<std::uint8_t>(now.hour);
    time->minute = static_cast<std::uint8_t>(now.minute);
    time->second = static_cast<std::uint8_t>(now.second);
    // Whole hundredths, rounded down: 987 ms gives 98.
    time->hsecond = static_cast<std::uint8_t>(now.millisecond / 10);
}

unsigned _dos_getdiskfree(unsigned drive, diskfree_t* space) {
    auto [fs, task] = detail::runtime();
    // A null record is reported as an invalid drive as well. Drive 0 passes, because here it
    // stands for the current drive.
    if (space == nullptr || drive > 26) return dos_failure(task, DosError::invalid_drive);
    auto free = fs.disk_free(task, static_cast<int>(drive));
    if (!free) return dos_failure(task, free.error());
    space->total_clusters = free->total_clusters;
    space->avail_clusters = free->free_clusters;
    space->sectors_per_cluster = free->sectors_per_cluster;
    space->bytes_per_sector = free->bytes_per_sector;
    return 0;
}

void _dos_getdrive(unsigned* drive) {
    auto [fs, task] = detail::runtime();
    // The file system counts drives from 0 and the runtime from 1, so index 2 is returned as 3,
    // drive C.
    if (drive != nullptr) *drive = static_cast<unsigned>(fs.current_disk(task) + 1);
}

void _dos_setdrive(unsigned drive, unsigned* drive_count) {
    auto [fs, task] = detail::runtime();
    // A number outside 1 to 26, 0 included, changes nothing, and a failed selection is dropped. A
    // caller that must know can compare with _dos_getdrive afterwards.
    if (drive >= 1 && drive <= 26) (void)fs.select_disk(task, static_cast<int>(drive) - 1);
    if (drive_count != nullptr) *drive_count = 26;
}

int _getdrive() {
    auto [fs, task] = detail::runtime();
    return fs.current_disk(task) + 1;
}

int _chdrive(int drive) {
    auto [fs, task] = detail::runtime();
    // Unlike _dos_getdiskfree, 0 is refused here: there is no current drive to change to. Drive 3
    // selects index 2.
    if (drive < 1 || drive > 26) return detail::failed(task, DosError::invalid_drive);
    if (auto selected = fs.select_disk(task, drive - 1); !selected) return detail::failed(task, selected.error());
    return 0;
}

} // namespace winsys::crt
