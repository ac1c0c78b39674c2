// The machine's timers on the machine clock. A due timer becomes a WM_TIMER
// for its task when the task's queue is otherwise empty; the next one is due
// an interval after it was taken, so a late task gets one message, not a burst.
#pragma once

#include "winsys/user/user_types.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace winsys::user {

struct Timer {
    HTASK task = 0;
    HWND hwnd = 0;
    UINT id = 0;
    UINT interval = 0;
    TIMERPROC procedure = nullptr;
    std::uint32_t due = 0;   // tick count
    std::uint64_t order = 0; // creation order: ties go to the older timer
};

class TimerTable {
  public:
    // The platform ran out of timers at this many.
    static constexpr std::size_t kCapacity = 32;

    // Sets or replaces (hwnd, id); a null window gets a fresh id. 0 when none left.
    UINT set(HTASK task, HWND hwnd, UINT id, UINT interval, TIMERPROC procedure, std::uint32_t now);
    bool kill(HWND hwnd, UINT id);
    void kill_window(HWND hwnd);
    void kill_task(HTASK task);

    // The earliest due timer of the task at `now`.
    const Timer* due_for(HTASK task, std::uint32_t now) const;
    void restart(const Timer& timer, std::uint32_t now);
    // The earliest due time of any timer, as milliseconds from `now` (0 when overdue).
    std::optional<std::uint32_t> next_due_in(std::uint32_t now) const;
    std::vector<HTASK> tasks_due(std::uint32_t now) const;
    bool any_due(std::uint32_t now) const { return !tasks_due(now).empty(); }

  private:
    std::vector<Timer> timers_;
    std::uint64_t next_order_ = 1;
    UINT next_free_id_ = 0x7F00; // ids for window-less timers
};

// Whether tick `t` is at or past `due`, across the 32-bit wrap.
inline bool tick_reached(std::uint32_t t, std::uint32_t due) {
    return static_cast<std::int32_t>(t - due) >= 0;
}

} // namespace winsys::user
