// SendMessage within a task and between tasks, ReplyMessage, InSendMessage,
// broadcasts. A send to another task's window queues the message in that
// task's inbox, hands it the run token and waits; the receiver answers it
// whenever it waits for messages (GetMessage, PeekMessage, WaitMessage or a
// send of its own). While waiting, the sender answers messages sent to it.
#include "winsys/base/context/task_context.h"
#include "winsys/user/message_constants.h"
#include "winsys/user/window_constants.h"
#include "winsys/user/window_system.h"

#include <algorithm>

namespace winsys::user {

// Keeps the message a procedure answers on its task's stack for its call.
struct WindowSystem::AnsweringScope {
    TaskQueue& queue;
    AnsweringScope(TaskQueue& q, std::shared_ptr<SentMessage> from) : queue(q) {
        queue.answering.push_back(std::move(from));
    }
    ~AnsweringScope() { queue.answering.pop_back(); }
    AnsweringScope(const AnsweringScope&) = delete;
    AnsweringScope& operator=(const AnsweringScope&) = delete;
};

LRESULT WindowSystem::deliver(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                              std::shared_ptr<SentMessage> from) {
    Window* w = tree_.find(hwnd);
    if (w == nullptr || w->procedure == nullptr || hwnd == tree_.desktop()) return 0;
    WNDPROC procedure = w->procedure;
    AnsweringScope scope(queue_for(w->task), std::move(from));
    return procedure(hwnd, message, wparam, lparam);
}

LRESULT WindowSystem::send(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (hwnd == HWND_BROADCAST) {
        broadcast(message, wparam, lparam);
        return 0;
    }
    const Window* w = tree_.find(hwnd);
    if (w == nullptr || hwnd == tree_.desktop()) return 0;
    if (w->task == calling_task()) return deliver(hwnd, message, wparam, lparam, nullptr);
    return send_to_task(w->task, hwnd, message, wparam, lparam);
}

void WindowSystem::broadcast(UINT message, WPARAM wparam, LPARAM lparam) {
    for (HWND top : tree_.top_levels())
        if (tree_.is_window(top)) send(top, message, wparam, lparam);
}

LRESULT WindowSystem::send_to_task(HTASK receiver, HWND hwnd, UINT message, WPARAM wparam,
                                   LPARAM lparam) {
    HTASK me = calling_task();
    auto sent = std::make_shared<SentMessage>(SentMessage{hwnd, message, wparam, lparam, me, 0, false});
    queue_for(receiver).inbox.push_back(sent);
    scheduler_.wake(receiver);

    if (me == 0) {
        // The host runs the tasks until the receiver has answered.
        while (!sent->replied) {
            if (scheduler_.run_until_idle() == kernel::RunOutcome::idle && !sent->replied) break;
        }
    } else {
        struct Waiting {
            TaskQueue& queue;
            explicit Waiting(TaskQueue& q) : queue(q) { ++queue.sends_waiting; }
            ~Waiting() { --queue.sends_waiting; }
        } waiting(queue_for(me));
        bool first = true;
        while (!sent->replied) {
            serve_inbox(queue_for(me));
            if (sent->replied || !scheduler_.is_task(receiver)) break;
            kernel::WaitResult r = first ? scheduler_.wait_until_woken_handing_to(receiver)
                                         : scheduler_.wait_until_woken();
            first = false;
            if (r == kernel::WaitResult::quit) {
                queue_for(me).session_quit = true;
                break;
            }
        }
    }
    if (!sent->replied) {
        // Abandoned: the receiver must not answer it later.
        if (auto it = queues_.find(receiver); it != queues_.end()) std::erase(it->second->inbox, sent);
        sent->replied = true;
        return 0;
    }
    return sent->result;
}

bool WindowSystem::serve_inbox(TaskQueue& queue) {
    bool served = false;
    while (!queue.inbox.empty()) {
        std::shared_ptr<SentMessage> sent = queue.inbox.front();
        queue.inbox.pop_front();
        served = true;
        LRESULT result = deliver(sent->hwnd, sent->message, sent->wparam, sent->lparam, sent);
        if (!sent->replied) {
            sent->result = result;
            sent->replied = true;
            if (sent->sender != 0) scheduler_.wake(sent->sender);
        }
    }
    return served;
}

bool WindowSystem::reply(LRESULT result) {
    TaskQueue& queue = queue_for(calling_task());
    if (queue.answering.empty()) return false;
    const std::shared_ptr<SentMessage>& sent = queue.answering.back();
    if (sent == nullptr || sent->replied) return false;
    sent->result = result;
    sent->replied = true;
    if (sent->sender != 0) scheduler_.wake(sent->sender);
    return true;
}

bool WindowSystem::in_send_message() {
    TaskQueue& queue = queue_for(calling_task());
    return !queue.answering.empty() && queue.answering.back() != nullptr;
}

bool WindowSystem::post(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (hwnd == HWND_BROADCAST) {
        for (HWND top : tree_.top_levels()) post(top, message, wparam, lparam);
        return true;
    }
    const Window* w = tree_.find(hwnd);
    if (w == nullptr || hwnd == tree_.desktop()) return false;
    TaskQueue& queue = queue_for(w->task);
    if (queue.posted.size() >= settings_.queue_capacity) return false;
    queue.posted.push_back(MSG{hwnd, message, wparam, lparam, now(), input_.cursor_pos()});
    scheduler_.wake(w->task);
    return true;
}

bool WindowSystem::post_to_task(HTASK task, UINT message, WPARAM wparam, LPARAM lparam) {
    if (task == 0 || !scheduler_.is_task(task)) return false;
    TaskQueue& queue = queue_for(task);
    if (queue.posted.size() >= settings_.queue_capacity) return false;
    queue.posted.push_back(MSG{0, message, wparam, lparam, now(), input_.cursor_pos()});
    scheduler_.wake(task);
    return true;
}

void WindowSystem::post_quit(int code) {
    TaskQueue& queue = queue_for(calling_task());
    queue.quit_posted = true;
    queue.quit_code = code;
}

WPARAM WindowSystem::system_command(WPARAM command) const {
    kernel::TaskContext* context = kernel::try_current_context();
    return context != nullptr && context->os2_mode ? static_cast<WPARAM>(command | 0x0002) : command;
}

} // namespace winsys::user
