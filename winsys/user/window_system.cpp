#include "winsys/user/window_system.h"

#include "winsys/base/context/task_context.h"
#include "winsys/user/message_constants.h"
#include "winsys/user/window_constants.h"

#include <cstdio>
#include <cstdlib>

namespace winsys::user {

WindowSystem::WindowSystem(kernel::Scheduler& scheduler, MachineClock& clock, UserSettings settings)
    : scheduler_(scheduler), clock_(clock), settings_(settings), tree_(settings.screen),
      alive_(std::make_shared<WindowSystem*>(this)) {
    std::weak_ptr<WindowSystem*> alive = alive_;
    scheduler_.add_exit_listener([alive](HTASK task) {
        if (auto self = alive.lock(); self && *self != nullptr) (*self)->on_task_exit(task);
    });
}

WindowSystem::~WindowSystem() { *alive_ = nullptr; }

WindowSystem& current_window_system() {
    kernel::TaskContext* context = kernel::try_current_context();
    if (context == nullptr || context->user == nullptr) {
        std::fputs("winsys: a window call was made outside a machine with a window system\n", stderr);
        std::abort();
    }
    return *context->user;
}

HTASK WindowSystem::calling_task() const {
    kernel::Task* task = kernel::Scheduler::current_task();
    return task != nullptr && &task->scheduler() == &scheduler_ ? task->handle() : 0;
}

TaskQueue& WindowSystem::queue_for(HTASK task) {
    auto& slot = queues_[task];
    if (!slot) {
        slot = std::make_unique<TaskQueue>();
        slot->task = task;
    }
    return *slot;
}

const TaskQueue* WindowSystem::queue_of(HTASK task) const {
    auto it = queues_.find(task);
    return it == queues_.end() ? nullptr : it->second.get();
}

// The ending task's windows go with it (their procedures still run, in the
// task), and whoever waits on it is answered with 0.
void WindowSystem::on_task_exit(HTASK task) {
    for (HWND top : tree_.top_levels()) {
        const Window* w = tree_.find(top);
        if (w != nullptr && w->task == task) destroy_window(top);
    }
    std::vector<HWND> left;
    tree_.for_each_in_order([&](Window& w) {
        if (w.task == task) left.push_back(w.handle);
    });
    for (HWND h : left) destroy_window(h);
    timers_.kill_task(task);
    // Input aimed at the windows that went finds its new target, or goes.
    wake_input_target();
    auto it = queues_.find(task);
    if (it == queues_.end()) return;
    std::unique_ptr<TaskQueue> queue = std::move(it->second);
    queues_.erase(it);
    auto release = [&](const std::shared_ptr<SentMessage>& sent) {
        if (sent == nullptr || sent->replied) return;
        sent->replied = true;
        sent->result = 0;
        if (sent->sender != 0) scheduler_.wake(sent->sender);
    };
    for (const auto& sent : queue->inbox) release(sent);
    for (const auto& sent : queue->answering) release(sent);
}

void WindowSystem::run_until_idle() {
    for (;;) {
        wake_tasks_with_due_timers();
        if (scheduler_.run_until_idle() == kernel::RunOutcome::idle) break;
    }
}

bool WindowSystem::playback_due() const {
    return hooks_.playback && playback_due_ && tick_reached(now(), *playback_due_);
}

std::optional<std::uint32_t> WindowSystem::next_timer_due_in() const {
    std::optional<std::uint32_t> next = timers_.next_due_in(now());
    if (hooks_.playback && playback_due_) {
        const std::uint32_t t = now();
        const std::uint32_t in = tick_reached(t, *playback_due_) ? 0 : *playback_due_ - t;
        if (!next || in < *next) next = in;
    }
    return next;
}

// Queued input whose task waits for the answer to a send cannot be taken
// until the answer comes (by the clock, say): it keeps nobody busy.
bool WindowSystem::input_waits_for_an_answer() const {
    if (!input_.pending()) return false;
    const Window* w = tree_.find(input_target(input_.queue().front()));
    const TaskQueue* queue = w != nullptr ? queue_of(w->task) : nullptr;
    return queue != nullptr && queue->sends_waiting > 0;
}

bool WindowSystem::idle() const {
    if (!scheduler_.idle() || playback_due()) return false;
    if (input_.pending() && !input_waits_for_an_answer()) return false;
    for (const auto& [task, queue] : queues_)
        if (!queue->posted.empty() || !queue->inbox.empty()) return false;
    return !timers_.any_due(now());
}

void WindowSystem::wake_tasks_with_due_timers() {
    for (HTASK task : timers_.tasks_due(now())) scheduler_.wake(task);
    // The playback is asked again by whichever task looks at its queue first
    // (at once when it was just installed or has just played an event).
    if (hooks_.playback && (!playback_due_ || playback_due())) {
        playback_due_.reset();
        for (const auto& [task, queue] : queues_)
            if (task != 0) scheduler_.wake(task);
    }
}

void WindowSystem::advance_clock(std::uint32_t ms) {
    std::uint32_t left = ms;
    run_until_idle();
    for (;;) {
        std::optional<std::uint32_t> next = next_timer_due_in();
        if (!next || *next > left) break;
        clock_.advance(*next);
        left -= *next;
        run_until_idle();
        // A timer that stays due (its task does not read its queue) must not stall the clock.
        if (*next == 0) {
            if (left == 0) break;
            clock_.advance(1);
            left -= 1;
            run_until_idle();
        }
    }
    clock_.advance(left);
    run_until_idle();
}

bool WindowSystem::end_session_from_host() {
    if (!exit_windows()) return false;
    end_session_asked_ = false; // the host has no message loop to come back to
    scheduler_.end_session();
    return true;
}

} // namespace winsys::user
