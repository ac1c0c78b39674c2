// Packed DOS dates and times and their host counterparts.
#pragma once

#include <ctime>

#include "winsys/dos/dos_types.h"
#include "winsys/base/clock/machine_clock.h"

namespace winsys::dos {

// Times before 1980 become 1980-01-01 00:00:00 and times after 2107 the last
// stamp DOS can hold; seconds round down to even.
FileStamp pack_stamp(const LocalTime& time);
LocalTime unpack_stamp(FileStamp stamp);

FileStamp stamp_from_host(std::time_t seconds);
// An impossible stamp (month or day 0, 31 February) is taken the way the
// host calendar normalises it.
std::time_t host_from_stamp(FileStamp stamp);

} // namespace winsys::dos
