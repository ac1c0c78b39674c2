/*
 * Converts between calendar fields and the packed 16-bit date and time words, with host times
 * passing through local time on the way.
 */
#include "winsys/dos/dos_stamp.h"

namespace winsys::dos {

FileStamp pack_stamp(const LocalTime& t) {
    if (t.year < 1980) return FileStamp{static_cast<std::uint16_t>(1 << 5 | 1), 0};
    if (t.year > 2107) {
        return FileStamp{static_cast<std::uint16_t>(127 << 9 | 12 << 5 | 31),
                         static_cast<std::uint16_t>(23 << 11 | 59 << 5 | 29)};
    }
    FileStamp stamp;
    stamp.date = static_cast<std::uint16_t>((t.year - 1980) << 9 | t.month << 5 | t.day);
    // Two-second steps fit five bits: second 31 is stored as 15 and unpacks as 30.
    stamp.time = static_cast<std::uint16_t>(t.hour << 11 | t.minute << 5 | t.second / 2);
    return stamp;
}

LocalTime unpack_stamp(FileStamp stamp) {
    LocalTime t;
    t.year = 1980 + (stamp.date >> 9);
    t.month = (stamp.date >> 5) & 0x0F;
    t.day = stamp.date & 0x1F;
    t.hour = stamp.time >> 11;
    t.minute = (stamp.time >> 5) & 0x3F;
    t.second = (stamp.time & 0x1F) * 2;
    return t;
}

FileStamp stamp_from_host(std::time_t seconds) { return pack_stamp(local_time_from_host(seconds)); }

std::time_t host_from_stamp(FileStamp stamp) {
    LocalTime t = unpack_stamp(stamp);
    // An all-zero date thus means 1 January 1980. Other impossible days, such as 31 February, go
    // on unchanged.
    if (t.month == 0) t.month = 1;
    if (t.day == 0) t.day = 1;
    return host_time_from_local(t);
}

} // namespace winsys::dos
