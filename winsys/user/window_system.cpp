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

WindowSystem* try_current_window_system() {
    kernel::TaskContext* context = kernel::try_current_context();
    return context != nullptr ? context->user : nullptr;
}

WindowSystem& current_window_system() {
    WindowSystem* windows = try_current_window_system();
    if (windows == nullptr) {
        std::fputs("winsys: a window call was made outside a machine with a window system\n", stderr);
        std::abort();
    }
    return *windows;
}

HTASK WindowSystem::calling_task() const {
    kernel::Task* task = kernel::Scheduler::current_task();
    return task != nullptr && &task->scheduler() == &scheduler_ ? task->handle() : 0;
}

WPARAM WindowSystem::system_command(WPARAM command) const {
    kernel::TaskContext* context = kernel::try_current_context();
    return context != nullptr && context->os2_mode ? static_cast<WPARAM>(command | 0x0002)
                                                   : command;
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
    if (hooks_.last_copy_ending) classes_.drop_program_classes(hooks_.last_copy_ending(task));
    timers_.kill_task(task);
    // Input aimed at the windows that went finds its new target, or goes.
    input_.wake_target();
    messages_.drop_task(task);
}

void WindowSystem::run_until_idle() {
    for (;;) {
        wake_tasks_with_due_timers();
        if (scheduler_.run_until_idle() == kernel::RunOutcome::idle) break;
    }
}

std::optional<std::uint32_t> WindowSystem::next_timer_due_in() const {
    std::optional<std::uint32_t> next = timers_.next_due_in(now());
    if (std::optional<std::uint32_t> playback = input_.playback_due_in();
        playback && (!next || *playback < *next))
        next = playback;
    return next;
}

bool WindowSystem::idle() const {
    if (!scheduler_.idle() || input_.playback_due()) return false;
    if (input_.state().pending() && !input_.waits_for_an_answer()) return false;
    if (messages_.any_waiting()) return false;
    for (const HostSource* source : host_sources_)
        if (!source->settled()) return false;
    return !timers_.any_due(now());
}

void WindowSystem::wake_tasks_with_due_timers() {
    for (HostSource* source : host_sources_) source->take_host_input();
    for (HTASK task : timers_.tasks_due(now())) scheduler_.wake(task);
    // The playback is asked again by whichever task looks at its queue first
    // (at once when it was just installed or has just played an event).
    if (input_.take_playback_turn()) messages_.wake_every_task();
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
    if (!messages_.exit_windows()) return false;
    messages_.end_session_now();
    return true;
}

} // namespace winsys::user
