/*
 * Keeps timers in one flat list and answers which are due, when the next one will be and for which
 * tasks. Callers pass in the current tick, and nothing here removes or restarts a timer by itself:
 * a due timer found by due_for stays due until restart moves it on.
 */
#include "winsys/user/timer_table.h"

#include <algorithm>

namespace winsys::user {

// A replaced timer keeps its creation order, and replacing works even in a full table because the
// capacity test comes later.
UINT TimerTable::set(HTASK task, HWND hwnd, UINT id, UINT interval, TIMERPROC procedure,
                     std::uint32_t now) {
    if (hwnd != 0) {
        for (Timer& t : timers_) {
            if (t.hwnd == hwnd && t.id == id) {
                t.interval = interval;
                t.procedure = procedure;
                t.due = now + interval;
                return id;
            }
        }
    }
    if (timers_.size() >= kCapacity) return 0;
    if (hwnd == 0) {
        // Ids that live window-less timers still hold are skipped; a counter that wraps to zero
        // begins again at 0x7F00.
        do {
            id = next_free_id_++;
            if (next_free_id_ == 0) next_free_id_ = 0x7F00;
        } while (id == 0 || std::any_of(timers_.begin(), timers_.end(),
                                        [&](const Timer& t) { return t.hwnd == 0 && t.id == id; }));
    }
    timers_.push_back(Timer{task, hwnd, id, interval, procedure, now + interval, next_order_++});
    return hwnd != 0 ? (id != 0 ? id : 1) : id;
}

bool TimerTable::kill(HWND hwnd, UINT id) {
    return std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }) > 0;
}

void TimerTable::kill_window(HWND hwnd) {
    std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd; });
}

void TimerTable::kill_task(HTASK task) {
    std::erase_if(timers_, [&](const Timer& t) { return t.task == task; });
}

// The result points into the list, so use it before timers are added or removed.
const Timer* TimerTable::due_for(HTASK task, std::uint32_t now) const {
    const Timer* best = nullptr;
    for (const Timer& t : timers_) {
        if (t.task != task || !tick_reached(now, t.due)) continue;
        // The signed difference orders due times across the wrap: 0xFFFFFFF0 comes before
        // 0x00000010.
        if (best == nullptr || static_cast<std::int32_t>(t.due - best->due) < 0 ||
            (t.due == best->due && t.order < best->order))
            best = &t;
    }
    return best;
}

// Matches by creation order, which is unique. An interval of 0 counts as 1, so the timer is not
// due again at the same tick.
void TimerTable::restart(const Timer& timer, std::uint32_t now) {
    for (Timer& t : timers_)
        if (t.order == timer.order) t.due = now + std::max<UINT>(t.interval, 1);
}

// Empty when there are no timers. At tick 1000, due times 1250 and 1100 give 100.
std::optional<std::uint32_t> TimerTable::next_due_in(std::uint32_t now) const {
    std::optional<std::uint32_t> best;
    for (const Timer& t : timers_) {
        std::uint32_t in = tick_reached(now, t.due) ? 0 : t.due - now;
        if (!best || in < *best) best = in;
    }
    return best;
}

std::vector<HTASK> TimerTable::tasks_due(std::uint32_t now) const {
    std::vector<HTASK> out;
    for (const Timer& t : timers_)
        if (tick_reached(now, t.due) && std::find(out.begin(), out.end(), t.task) == out.end())
            out.push_back(t.task);
    return out;
}

} // namespace winsys::user
