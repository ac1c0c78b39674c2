// When the journal playback plays its events: the interval between events,
// the initial delay, and pauses that end when the active window has changed
// once per unit or when their time (5 s a unit) has passed. Pure: the hook
// gives it the machine's time and the active window at every call.
#pragma once

#include <cstddef>
#include <span>

#include "winsys/windows.h"

namespace ordano::hooks {

constexpr DWORD kInterval = 100;
constexpr DWORD kSlowInterval = 500;
constexpr DWORD kDefaultInitialDelay = 1000;
constexpr DWORD kPauseUnit = 5000;
constexpr DWORD kPauseLookAhead = 2000; // an event's time while a pause runs
constexpr DWORD kAfterPause = 500;

class PlaybackClock {
  public:
    PlaybackClock() = default;
    PlaybackClock(DWORD interval, DWORD initial_delay) : interval_(interval), initial_delay_(initial_delay) {}

    // Every call of the hook first samples the active window.
    void sample(DWORD now, HWND active);
    // HC_GETNEXT: the event to play into `out` and the milliseconds still to
    // wait (0: due now). A pause record (message 0) once the events are done.
    DWORD next(std::span<const EVENTMSG> events, DWORD now, EVENTMSG& out);
    // HC_SKIP: moves on (not while a pause runs).
    void skip(std::span<const EVENTMSG> events, DWORD now);
    // Every event played and no pause left.
    bool finished(std::span<const EVENTMSG> events) const { return current_ >= events.size() && !pause_.running; }
    bool pausing() const { return pause_.running; }
    std::size_t current() const { return current_; }

  private:
    void begin_pause(WORD units, DWORD now, DWORD extra);

    DWORD interval_ = kInterval;
    DWORD initial_delay_ = kDefaultInitialDelay;
    std::size_t current_ = 0;
    bool started_ = false;
    DWORD next_due_ = 0;
    HWND previous_active_ = 0;
    struct Pause {
        bool running = false;
        int units_left = 0;
        DWORD length = 0;
        DWORD start = 0;
    } pause_;
};

} // namespace ordano::hooks
