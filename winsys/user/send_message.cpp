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

MessageQueues::MessageQueues(WindowSystem& windows)
    : windows_(windows), tree_(windows.tree()), scheduler_(windows.scheduler()) {}

// Makes the queue on first use. The map holds it through a pointer, so a reference stays good
// while other queues are added, until drop_task removes this one.
TaskQueue& MessageQueues::queue_for(HTASK task) {
    auto& slot = queues_[task];
    if (!slot) {
        slot = std::make_unique<TaskQueue>();
        slot->task = task;
    }
    return *slot;
}

// Looks without creating, so a task that has had no queue yet gives null.
const TaskQueue* MessageQueues::queue_of(HTASK task) const {
    auto it = queues_.find(task);
    return it == queues_.end() ? nullptr : it->second.get();
}

// Time and cursor position are those of the moment of posting, not of the later fetch.
MSG MessageQueues::stamped(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) const {
    return MSG{hwnd, message, wparam, lparam, windows_.now(), windows_.input().state().cursor_pos()};
}

// A quit request is a flag outside both lists and does not count here.
bool MessageQueues::any_waiting() const {
    for (const auto& [task, queue] : queues_)
        if (!queue->posted.empty() || !queue->inbox.empty()) return true;
    return false;
}

// Key 0 is the host's queue, which has no task to wake.
void MessageQueues::wake_every_task() {
    for (const auto& [task, queue] : queues_)
        if (task != 0) scheduler_.wake(task);
}

// Senders still waiting on the ended task are released with result 0, whether their message was
// untouched in the inbox or already being answered. Null entries in the answering stack stand for
// sends within the task, where nobody waits.
void MessageQueues::drop_task(HTASK task) {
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
    for (const auto& sent : queue->inbox)
        release(sent);
    for (const auto& sent : queue->answering)
        release(sent);
}

// Keeps the message a procedure answers on its task's stack for its call.
struct MessageQueues::AnsweringScope {
    TaskQueue& queue;
    AnsweringScope(TaskQueue& q, std::shared_ptr<SentMessage> from) : queue(q) {
        queue.answering.push_back(std::move(from));
    }
    ~AnsweringScope() { queue.answering.pop_back(); }
    AnsweringScope(const AnsweringScope&) = delete;
    AnsweringScope& operator=(const AnsweringScope&) = delete;
};

LRESULT MessageQueues::deliver(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                               std::shared_ptr<SentMessage> from) {
    Window* w = tree_.find(hwnd);
    if (w == nullptr || w->procedure == nullptr || hwnd == tree_.desktop()) return 0;
    WNDPROC procedure = w->procedure;
    // A send within the task pushes a null entry, so reply and in_send_message, which look at the
    // top alone, see the innermost call and not an outer one from another task.
    AnsweringScope scope(queue_for(w->task), std::move(from));
    // A program's procedures run in its own instance, as their exported
    // prologue made it, also when a library's code on its task sends or
    // dispatches to them. Libraries' procedures are export thunks and enter
    // their own instance from there.
    kernel::TaskContext& context = kernel::current_context();
    if (context.home_instance != 0 && context.module_instance != context.home_instance) {
        kernel::ScopedModuleEntry home(context.home_heap, context.home_instance);
        return procedure(hwnd, message, wparam, lparam);
    }
    return procedure(hwnd, message, wparam, lparam);
}

// A window of the calling task gets a direct procedure call; one of another task goes through its
// inbox. A broadcast returns 0 whatever the receivers answer.
LRESULT MessageQueues::send(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (hwnd == HWND_BROADCAST) {
        broadcast(message, wparam, lparam);
        return 0;
    }
    const Window* w = tree_.find(hwnd);
    if (w == nullptr || hwnd == tree_.desktop()) return 0;
    if (w->task == windows_.calling_task()) return deliver(hwnd, message, wparam, lparam, nullptr);
    return send_to_task(w->task, hwnd, message, wparam, lparam);
}

void MessageQueues::broadcast(UINT message, WPARAM wparam, LPARAM lparam) {
    // A receiver may destroy windows that come later in the list, hence the check before each
    // send.
    for (HWND top : tree_.top_levels())
        if (tree_.is_window(top)) send(top, message, wparam, lparam);
}

LRESULT MessageQueues::send_to_task(HTASK receiver, HWND hwnd, UINT message, WPARAM wparam,
                                    LPARAM lparam) {
    HTASK me = windows_.calling_task();
    // Sender and receiver share this record, so it lives until both let go, and its replied flag
    // is what ends the wait.
    auto sent = std::make_shared<SentMessage>(SentMessage{hwnd, message, wparam, lparam, me, 0, false});
    queue_for(receiver).inbox.push_back(sent);
    scheduler_.wake(receiver);

    if (me == 0) {
        // The host runs the tasks until the receiver has answered.
        while (!sent->replied) {
            // Idle without an answer means no task can run to give one; going on would loop
            // forever.
            if (scheduler_.run_until_idle() == kernel::RunOutcome::idle && !sent->replied) break;
        }
    } else {
        // A count rather than a flag, since serving the inbox during one wait can start another
        // send from the same task. The destructor lowers it on each way out of the wait.
        struct Waiting {
            TaskQueue& queue;
            explicit Waiting(TaskQueue& q) : queue(q) { ++queue.sends_waiting; }
            ~Waiting() { --queue.sends_waiting; }
        } waiting(queue_for(me));
        bool first = true;
        while (!sent->replied) {
            // Without this, two tasks sending to each other would block: if A sends to B and B's
            // procedure sends back to A, A answers here, B finishes, and then A gets its result.
            serve_inbox(queue_for(me));
            // Tested after serving, because procedures have run meanwhile and the answer may have
            // come or the receiver ended.
            if (sent->replied || !scheduler_.is_task(receiver)) break;
            kernel::WaitResult r = first ? scheduler_.wait_until_woken_handing_to(receiver)
                                         : scheduler_.wait_until_woken();
            first = false;
            if (r == kernel::WaitResult::quit) {
                // Leaves a mark on the task's queue, as the result of 0 does not tell the caller
                // why the wait ended.
                queue_for(me).session_quit = true;
                break;
            }
        }
    }
    if (!sent->replied) {
        // Abandoned: the receiver must not answer it later.
        if (auto it = queues_.find(receiver); it != queues_.end()) std::erase(it->second->inbox, sent);
        // Covers a message already taken from the inbox: serve_inbox and reply leave a replied
        // message alone.
        sent->replied = true;
        return 0;
    }
    return sent->result;
}

bool MessageQueues::serve_inbox(TaskQueue& queue) {
    bool served = false;
    // Each message is taken out before it is delivered, so a nested call, made when the procedure
    // itself sends to another task, goes on with the next message instead of repeating this one.
    while (!queue.inbox.empty()) {
        std::shared_ptr<SentMessage> sent = queue.inbox.front();
        queue.inbox.pop_front();
        served = true;
        LRESULT result = deliver(sent->hwnd, sent->message, sent->wparam, sent->lparam, sent);
        // If the procedure already answered through reply, that result stands and its return value
        // is dropped.
        if (!sent->replied) {
            sent->result = result;
            sent->replied = true;
            if (sent->sender != 0) scheduler_.wake(sent->sender);
        }
    }
    return served;
}

// Lets the sender go on while the procedure is still running. It fails when the innermost call
// came from the same task, or when the message has already been answered.
bool MessageQueues::reply(LRESULT result) {
    TaskQueue& queue = queue_for(windows_.calling_task());
    if (queue.answering.empty()) return false;
    const std::shared_ptr<SentMessage>& sent = queue.answering.back();
    if (sent == nullptr || sent->replied) return false;
    sent->result = result;
    sent->replied = true;
    if (sent->sender != 0) scheduler_.wake(sent->sender);
    return true;
}

bool MessageQueues::in_send_message() {
    TaskQueue& queue = queue_for(windows_.calling_task());
    return !queue.answering.empty() && queue.answering.back() != nullptr;
}

bool MessageQueues::post(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (hwnd == HWND_BROADCAST) {
        // Single failures are not reported: a broadcast returns true even if some queue was full.
        for (HWND top : tree_.top_levels()) post(top, message, wparam, lparam);
        return true;
    }
    const Window* w = tree_.find(hwnd);
    if (w == nullptr || hwnd == tree_.desktop()) return false;
    TaskQueue& queue = queue_for(w->task);
    // A full queue refuses the new message and keeps the old ones.
    if (queue.posted.size() >= windows_.settings().queue_capacity) return false;
    queue.posted.push_back(stamped(hwnd, message, wparam, lparam));
    scheduler_.wake(w->task);
    return true;
}

bool MessageQueues::post_to_task(HTASK task, UINT message, WPARAM wparam, LPARAM lparam) {
    if (task == 0 || !scheduler_.is_task(task)) return false;
    TaskQueue& queue = queue_for(task);
    if (queue.posted.size() >= windows_.settings().queue_capacity) return false;
    // Window 0 marks a message meant for the task itself.
    queue.posted.push_back(stamped(0, message, wparam, lparam));
    scheduler_.wake(task);
    return true;
}

void MessageQueues::post_quit(int code) {
    TaskQueue& queue = queue_for(windows_.calling_task());
    // Kept as a flag and a code outside the posted list, so a full queue cannot refuse it; a
    // second call replaces the code.
    queue.quit_posted = true;
    queue.quit_code = code;
}

} // namespace winsys::user
