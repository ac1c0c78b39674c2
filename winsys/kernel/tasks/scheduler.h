// The machine's cooperative scheduler. Every task runs on a host thread of its
// own, but only the holder of the run token runs: a task gives the token up
// only where the platform switches tasks (waiting for a message, yielding, a
// send to another task until answered, the loops of modal boxes). The token
// goes to the next ready task after the current one in creation order,
// cyclically; with no task ready it goes to the host (the thread that drives
// the machine), which hands it back through run_until_idle(). Nothing here
// depends on timing, so a scenario interleaves the same way on every run.
#pragma once

#include "winsys/base/context/result.h"
#include "winsys/kernel/tasks/task.h"
#include "winsys/base/handles/handle_pool.h"
#include "winsys/kernel/tasks/task_setup.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace winsys::kernel {

enum class WaitResult {
    woken, // someone called wake(): look again at what you wait for
    quit,  // the session is ending: leave the message loop
};

enum class RunOutcome {
    idle,      // no task is ready
    host_turn, // request_host_turn() was honoured at a task's switch point
};

class Scheduler {
  public:
    // prepare_task runs for every task, before its task_spec's own hook: the
    // machine fills in its services there.
    explicit Scheduler(TaskPreparer prepare_task = {});
    // Ends every task (their blocking calls unwind them) and joins the threads.
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler and task of the calling thread; null on a thread that is
    // not a task's.
    static Scheduler* current();
    static Task* current_task();

    // --- Called by the token holder: the host or the running task ---

    // Starts a task and runs it until it first has nothing to do (it waits
    // for a message or finds its queue empty) or ends; then returns its handle
    // to the caller. Other tasks do not run meanwhile unless the new one
    // yields to them.
    Result<HTASK, TaskStartError> start(TaskSpec task_spec);

    // Makes a waiting task ready; it runs at its turn. False when the task
    // does not exist or is not waiting.
    bool wake(HTASK task);

    // Called in registration order, on the ending task's thread while it still
    // holds the token, before the task's own resources are released.
    void add_exit_listener(std::function<void(HTASK)> listener);
    // Task-end notices (NotifyRegister): one a task, called on the ending
    // task's thread with its exit code, before the exit listeners; a
    // task's own notice goes when it ends. The host (0) may have one too.
    bool add_end_notice(HTASK owner, std::function<void(HTASK, int)> notice);
    bool remove_end_notice(HTASK owner);
    // Called after every listener above: what the others may still need
    // (the program's own module instance, which its window procedures run
    // in while its windows are destroyed) goes here.
    void add_last_exit_listener(std::function<void(HTASK)> listener);

    // --- Called by the running task ---

    // Blocks until woken; the token goes to the next ready task.
    WaitResult wait_until_woken();
    // Blocks as above but hands the token straight to `to` (which must be
    // ready, e.g. just woken): for a send that the receiver must answer.
    WaitResult wait_until_woken_handing_to(HTASK to);
    // Blocks until done() holds (looked at after each wake) or quit.
    WaitResult wait_until(const std::function<bool()>& done);
    // Yield(): lets the other ready tasks run once; stays ready. Returns at
    // once, without a thread switch, when no other task is ready.
    void yield();
    // The same for a PeekMessage that found nothing: also the task's first
    // idle point for the start() that made it. True if it switched.
    bool yield_if_others_ready();
    // Runs `job` on the host's thread (for what lives there, such as the
    // screen's renderer) and comes back: the token goes to the host and
    // straight back to this task, so no other task runs meanwhile. The host
    // takes the job wherever it waits for the token. Called by the host
    // itself, it just runs the job.
    void run_on_host(const std::function<void()>& job);

    // --- The host ---

    // Runs ready tasks until none is ready (or a host turn was asked for).
    RunOutcome run_until_idle();
    // True when no task is ready or running.
    bool idle() const;
    // Asks the running tasks to hand the token to the host at their next
    // switch point (input arrived, a timer is due). Callable from any thread.
    void request_host_turn();
    // Every task's next wait returns quit (a waiting one is woken for it), and
    // new tasks are refused. A task that waits again after that blocks until
    // the machine is torn down.
    void end_session();
    bool session_ending() const;
    // Ends the session, runs every task to its end and joins the threads.
    void join_all();

    // --- Queries ---
    std::size_t task_count() const;  // live tasks
    bool is_task(HTASK task) const;  // live, not yet ended
    Task* find(HTASK task);          // live tasks only; valid until the task ends
    std::optional<int> exit_code(HTASK task) const; // ended, not yet reaped
    std::optional<int> reap(HTASK task);            // forgets an ended task
    // Token hand-overs between two different parties since construction.
    std::uint64_t switch_count() const;

  private:
    using Lock = std::unique_lock<std::mutex>;
    using Participant = detail::Participant;

    void run_task(Task& task);
    void finish_task(Task& task); // with mutex_ held
    Task& calling_task(const char* what) const;
    void require_host(const char* what) const;
    Task* find_locked(HTASK task) const;

    // Gives the token to `next` and, unless the caller is ending, blocks until
    // it comes back.
    void hand_over(Participant& self, Participant& next, Lock& lock);
    // The host, given the token by a task's run_on_host: runs each job and
    // hands the token back to the task that asked.
    void run_host_jobs(Lock& lock);
    void hand_over_and_leave(Participant& next);
    Participant& next_after(std::uint64_t order, bool include_self_order);
    Task* next_ready_task(std::uint64_t after, bool include_after) const;
    bool any_task_ready() const;
    // Reports a task's first idle point: its starter may go on.
    Participant* take_starter(Task& task);
    // Blocks the running task; throws to unwind it when the machine is torn down.
    void block(Task& self, Lock& lock, Participant* hand_to);
    void resume(Task& self, Lock& lock);
    WaitResult wait_outcome(Task& self);
    WaitResult wait(HTASK hand_to, const char* what); // hand_to 0: the next ready
    // Stays ready and lets the next ready party (itself when none) run. An
    // empty queue (idle_point) also lets a start() waiting for it return.
    bool switch_if_others_ready(bool idle_point, const char* what);
    void ready_every_waiting_task();
    void collect_finished();
    void drive_until_all_ended();

    const TaskPreparer prepare_task_;

    mutable std::mutex mutex_;
    Participant host_;
    Participant* holder_ = &host_;
    std::vector<std::unique_ptr<Task>> tasks_; // live, in creation order
    std::vector<std::unique_ptr<Task>> ended_; // threads still to join
    std::deque<std::pair<HTASK, int>> exit_codes_; // ended, not reaped, oldest first
    HandlePool handles_{HandleRange{.first = 1, .step = 1, .last = 0xFFFF}}; // HTASKs
    std::uint64_t next_order_ = 1;
    std::uint64_t last_ran_ = 0;
    std::uint64_t switches_ = 0;
    // A task's run_on_host job, waiting for the host.
    const std::function<void()>* host_job_ = nullptr;
    Participant* host_job_caller_ = nullptr;
    bool host_turn_requested_ = false;
    bool host_turn_given_ = false;
    bool ending_ = false;
    bool tearing_down_ = false;
    std::vector<std::function<void(HTASK)>> exit_listeners_;
    std::vector<std::function<void(HTASK)>> last_exit_listeners_;
    std::vector<std::pair<HTASK, std::function<void(HTASK, int)>>> end_notices_;
};

} // namespace winsys::kernel
