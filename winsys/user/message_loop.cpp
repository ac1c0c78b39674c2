// Taking messages from a task's queue. The order is the platform's: sent
// messages are answered first, then posted messages, input, the quit request,
// and only when nothing else is there WM_PAINT and then WM_TIMER are made.
#include "winsys/user/message_constants.h"
#include "winsys/user/window_constants.h"
#include "winsys/user/window_system.h"

#include <algorithm>

namespace winsys::user {

namespace {

// 0, 0 means no filter; otherwise both ends belong to the range.
bool in_range(UINT message, UINT first, UINT last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool matches(const MSG& m, HWND filter, UINT first, UINT last) {
    return (filter == 0 || m.hwnd == filter) && in_range(m.message, first, last);
}

} // namespace

// Carries out what exit_windows only asked for. The flag is cleared first, so one request ends the
// session once; get, peek and wait come here before they look at the queue.
bool MessageQueues::begin_session_end_if_asked() {
    if (!end_session_asked_) return false;
    end_session_asked_ = false;
    scheduler_.end_session();
    return true;
}

void MessageQueues::end_session_now() {
    end_session_asked_ = false;
    scheduler_.end_session();
}

// One pass over the sources, without waiting; the first that has something wins. With remove false
// a posted message, the quit request and a due timer stay for the next call, though posted
// messages for dead windows are dropped all the same.
bool MessageQueues::fetch(TaskQueue& queue, MSG& msg, HWND filter, UINT first, UINT last,
                          bool remove) {
    // Posted messages; those for windows gone since are dropped.
    const auto take_posted = [&] {
        for (auto it = queue.posted.begin(); it != queue.posted.end();) {
            if (it->hwnd != 0 && !tree_.is_window(it->hwnd)) {
                it = queue.posted.erase(it);
                continue;
            }
            if (matches(*it, filter, first, last)) {
                msg = *it;
                if (remove) queue.posted.erase(it);
                return true;
            }
            ++it;
        }
        return false;
    };
    if (take_posted()) return true;
    if (windows_.input().fetch(queue, msg, filter, first, last, remove)) return true;
    // A journal playback asked just now runs in this task and may have posted
    // to it (at its end); nobody else would wake the task for that.
    if (take_posted()) return true;
    // The filter is not consulted: WM_QUIT gets through whatever window or range was asked for.
    // Only a posted quit carries a code and is used up by removal; session_quit is not reset here,
    // so later calls find WM_QUIT again.
    if (queue.quit_posted || queue.session_quit || scheduler_.session_ending()) {
        msg = stamped(0, WM_QUIT, static_cast<WPARAM>(queue.quit_posted ? queue.quit_code : 0), 0);
        if (remove) queue.quit_posted = false;
        return true;
    }
    if (in_range(WM_PAINT, first, last)) {
        HWND found = 0;
        tree_.for_each_in_order([&](Window& w) {
            if (found == 0 && w.task == queue.task && (filter == 0 || w.handle == filter) &&
                windows_.painting().needs_paint(w) && tree_.is_visible(w.handle))
                found = w.handle;
        });
        if (found != 0) {
            Window* w = tree_.find(found);
            if ((w->style & WS_MINIMIZE) != 0 && w->window_class->icon != 0) {
                // The system draws the class icon; the program sees no WM_PAINT.
                w->update = RECT{};
                w->erase_pending = w->frame_pending = false;
                if (windows_.hooks().paint_icon) windows_.hooks().paint_icon(found);
                // Look again from the top: with its paint marks cleared this icon no longer
                // counts, and another window may need painting.
                return fetch(queue, msg, filter, first, last, remove);
            }
            // Nothing is marked as painted here, even with remove set, so WM_PAINT comes again
            // until the window's update has been dealt with.
            msg = stamped(found, WM_PAINT, 0, 0);
            return true;
        }
    }
    if (in_range(WM_TIMER, first, last)) {
        TimerTable& timers = windows_.timers();
        const std::uint32_t t = windows_.now();
        for (const Timer* timer = timers.due_for(queue.task, t); timer != nullptr;) {
            if (timer->hwnd != 0 && !tree_.is_window(timer->hwnd)) {
                timers.kill(timer->hwnd, timer->id);
                timer = timers.due_for(queue.task, t);
                continue;
            }
            if (filter != 0 && timer->hwnd != filter) break;
            msg = stamped(timer->hwnd, WM_TIMER, static_cast<WPARAM>(timer->id),
                          reinterpret_cast<LPARAM>(timer->procedure));
            msg.time = t;
            // Restarted only when taken, so a mere peek leaves the timer due.
            if (remove) timers.restart(*timer, t);
            return true;
        }
    }
    return false;
}

bool MessageQueues::get_message(MSG& msg, HWND filter, UINT first, UINT last) {
    HTASK me = windows_.calling_task();
    TaskQueue& queue = queue_for(me);
    begin_session_end_if_asked();
    for (;;) {
        // Sent messages are answered on every pass, before the queue is looked at: a sender in
        // another task is waiting for its result.
        serve_inbox(queue);
        if (fetch(queue, msg, filter, first, last, true)) {
            queue.message_time = msg.time;
            queue.message_pos = msg.pt;
            return msg.message != WM_QUIT;
        }
        if (me == 0) {
            // The host has no queue to wait on: let the tasks run once.
            windows_.run_until_idle();
            serve_inbox(queue);
            if (fetch(queue, msg, filter, first, last, true)) return msg.message != WM_QUIT;
            // Still nothing, so the host gets a made-up WM_QUIT instead of blocking.
            msg = stamped(0, WM_QUIT, 0, 0);
            return false;
        }
        // A quit wake does not return at once: the flag makes the next fetch give WM_QUIT, after
        // posted messages and input.
        if (scheduler_.wait_until_woken() == kernel::WaitResult::quit) queue.session_quit = true;
    }
}

bool MessageQueues::peek_message(MSG& msg, HWND filter, UINT first, UINT last, UINT flags) {
    HTASK me = windows_.calling_task();
    TaskQueue& queue = queue_for(me);
    begin_session_end_if_asked();
    const bool remove = (flags & PM_REMOVE) != 0;
    serve_inbox(queue);
    bool found = fetch(queue, msg, filter, first, last, remove);
    // One yield at most: the others may have sent or posted something meanwhile, so the queue is
    // looked at once more. PM_NOYIELD and the host skip this.
    if (!found && me != 0 && (flags & PM_NOYIELD) == 0 && scheduler_.yield_if_others_ready()) {
        serve_inbox(queue);
        found = fetch(queue, msg, filter, first, last, remove);
    }
    if (found && remove) {
        queue.message_time = msg.time;
        queue.message_pos = msg.pt;
    }
    return found;
}

void MessageQueues::wait_message() {
    HTASK me = windows_.calling_task();
    if (me == 0) return;
    TaskQueue& queue = queue_for(me);
    begin_session_end_if_asked();
    for (;;) {
        serve_inbox(queue);
        MSG msg{};
        // remove is false, so the message that ends the wait is still there for the caller to
        // take.
        if (fetch(queue, msg, 0, 0, 0, false)) return;
        if (scheduler_.wait_until_woken() == kernel::WaitResult::quit) {
            queue.session_quit = true;
            return;
        }
    }
}

LRESULT MessageQueues::dispatch(const MSG& msg) {
    // lParam carries the timer's procedure, put there by fetch; the window procedure is then
    // bypassed, and the timer needs no window.
    if (msg.message == WM_TIMER && msg.lParam != 0) {
        auto procedure = reinterpret_cast<TIMERPROC>(msg.lParam);
        procedure(msg.hwnd, WM_TIMER, msg.wParam, windows_.now());
        return 0;
    }
    if (msg.hwnd == 0) return 0;
    const Window* w = tree_.find(msg.hwnd);
    if (w == nullptr) return 0;
    // A message from another task's queue is still handled by its window's task.
    if (w->task != windows_.calling_task())
        return send(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    return deliver(msg.hwnd, msg.message, msg.wParam, msg.lParam, nullptr);
}

// Asks in turn and stops at the first refusal: if A and B agree and C answers 0, A and B hear
// WM_ENDSESSION with FALSE, C hears nothing more, and windows after C are not asked.
bool MessageQueues::exit_windows() {
    std::vector<HWND> asked;
    for (HWND top : tree_.top_levels()) {
        if (!tree_.is_window(top)) continue;
        if (send(top, WM_QUERYENDSESSION, 0, 0) == 0) {
            for (HWND agreed : asked) send(agreed, WM_ENDSESSION, FALSE, 0);
            return false;
        }
        asked.push_back(top);
    }
    for (HWND top : tree_.top_levels())
        if (tree_.is_window(top)) send(top, WM_ENDSESSION, TRUE, 0);
    // Only noted here, so the caller gets its answer back before the session ends.
    end_session_asked_ = true;
    return true;
}

} // namespace winsys::user
