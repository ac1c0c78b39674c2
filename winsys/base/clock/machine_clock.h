// The machine's clock: the real host clock, or a virtual one that moves only
// when told to (scripted runs and tests). Every time the platform gives
// (DOS dates, tick counts, timers) comes from here.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <string>
#include <optional>

namespace winsys {

// A broken-down local time; month 1-12.
struct LocalTime {
    int year = 1980;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int weekday = 0; // 0 = Sunday

    bool operator==(const LocalTime&) const = default;
};

// "YYYY-MM-DD HH:MM:SS" (seconds optional); nullopt when malformed or out of range.
std::optional<LocalTime> parse_local_time(const std::string& text);
std::string format_local_time(const LocalTime& time);

// Host seconds since the epoch <-> host local time.
LocalTime local_time_from_host(std::time_t seconds);
std::time_t host_time_from_local(const LocalTime& time);

class MachineClock {
  public:
    // The real clock.
    MachineClock();
    // A virtual clock standing at start until advanced.
    explicit MachineClock(const LocalTime& start);

    MachineClock(const MachineClock&) = delete;
    MachineClock& operator=(const MachineClock&) = delete;

    bool is_virtual() const { return virtual_; }

    LocalTime now() const;
    std::time_t host_now() const;
    // Milliseconds since the machine booted (GetTickCount); wraps at 2^32.
    std::uint32_t tick_count() const;

    // Moves a virtual clock on; ignored by the real one.
    void advance(std::uint32_t milliseconds);

  private:
    bool virtual_;
    std::time_t start_host_;               // virtual: the start as host seconds
    std::atomic<std::uint64_t> elapsed_ms_{0}; // virtual: time advanced since boot
    std::int64_t boot_steady_ms_ = 0;      // real: steady clock at boot
};

} // namespace winsys
