// The task queues and the traffic through them: SendMessage within a task and
// between tasks (the sender waits and answers what is sent to it meanwhile),
// PostMessage, the quit request, and taking messages in the platform's order
// (GetMessage, PeekMessage, WaitMessage, DispatchMessage, TranslateMessage).
// One per window system; the queue of a task is made the first time it is
// needed and goes when the task ends.
#pragma once

#include "winsys/user/task_queue.h"

#include <map>
#include <memory>

namespace winsys::kernel {
class Scheduler;
}

namespace winsys::user {

class WindowSystem;
class WindowTree;

class MessageQueues {
  public:
    explicit MessageQueues(WindowSystem& windows);
    MessageQueues(const MessageQueues&) = delete;
    MessageQueues& operator=(const MessageQueues&) = delete;

    TaskQueue& queue_for(HTASK task);
    const TaskQueue* queue_of(HTASK task) const;

    // --- Sending and posting ---
    LRESULT send(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    bool post(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    bool post_to_task(HTASK task, UINT message, WPARAM wparam, LPARAM lparam);
    void post_quit(int code);
    bool reply(LRESULT result);
    bool in_send_message();

    // --- Taking ---
    bool get_message(MSG& msg, HWND filter, UINT first, UINT last);
    bool peek_message(MSG& msg, HWND filter, UINT first, UINT last, UINT flags);
    void wait_message();
    LRESULT dispatch(const MSG& msg);
    bool translate(const MSG& msg);

    // WM_QUERYENDSESSION to every top-level window; when all agree,
    // WM_ENDSESSION(TRUE) and the session ends as the caller next looks at
    // its queue. False when one refused.
    bool exit_windows();
    // The host has no message loop to come back to: the session ends now.
    void end_session_now();

    // A message posted or sent and not yet taken, in any queue.
    bool any_waiting() const;
    // Every task with a queue looks at it again.
    void wake_every_task();
    // The ending task's queue goes; whoever waits on it is answered with 0.
    void drop_task(HTASK task);

  private:
    struct AnsweringScope;

    LRESULT deliver(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                    std::shared_ptr<SentMessage> from);
    LRESULT send_to_task(HTASK receiver, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    bool serve_inbox(TaskQueue& queue);
    void broadcast(UINT message, WPARAM wparam, LPARAM lparam);
    bool fetch(TaskQueue& queue, MSG& msg, HWND filter, UINT first, UINT last, bool remove);
    bool begin_session_end_if_asked();
    // A message as the queue hands it out: the time and cursor position now.
    MSG stamped(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) const;

    WindowSystem& windows_;
    WindowTree& tree_;
    kernel::Scheduler& scheduler_;
    std::map<HTASK, std::unique_ptr<TaskQueue>> queues_;
    bool end_session_asked_ = false;
};

} // namespace winsys::user
