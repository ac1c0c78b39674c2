#include "hooks/playback_clock.h"

#include "hooks/event_buffer.h"

namespace ordano::hooks {

namespace {

// Ticks wrap; what is due is judged by the signed distance.
bool reached(DWORD now, DWORD when) { return static_cast<std::int32_t>(now - when) >= 0; }

} // namespace

void PlaybackClock::sample(DWORD now, HWND active) {
    if (pause_.running) {
        if (active != previous_active_ && previous_active_ != 0) --pause_.units_left;
        if (pause_.units_left <= 0 || reached(now, pause_.start + pause_.length)) {
            pause_.running = false;
            if (!reached(next_due_, now + kAfterPause)) next_due_ = now + kAfterPause;
        }
    }
    previous_active_ = active;
}

void PlaybackClock::begin_pause(WORD units, DWORD now, DWORD extra) {
    pause_.running = true;
    pause_.units_left = units;
    pause_.length = units * kPauseUnit + extra;
    pause_.start = now;
}

DWORD PlaybackClock::next(std::span<const EVENTMSG> events, DWORD now, EVENTMSG& out) {
    if (!started_) {
        started_ = true;
        next_due_ = now + initial_delay_;
        if (current_ < events.size() && is_pause(events[current_])) {
            begin_pause(static_cast<WORD>(events[current_].paramH), now, initial_delay_);
            ++current_;
        }
    }
    out = current_ < events.size() ? events[current_] : EVENTMSG{0, 0, 0, 0};
    out.time = pause_.running ? now + kPauseLookAhead : next_due_;
    return reached(now, out.time) ? 0 : out.time - now;
}

void PlaybackClock::skip(std::span<const EVENTMSG> events, DWORD now) {
    if (pause_.running || current_ >= events.size()) return;
    next_due_ += interval_;
    ++current_;
    if (current_ < events.size() && is_pause(events[current_])) {
        begin_pause(static_cast<WORD>(events[current_].paramH), now, 0);
        ++current_;
    }
}

} // namespace ordano::hooks
