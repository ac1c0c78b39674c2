/*
 * Lets the host or one task run at a time by passing holder_ between threads under mutex_. A
 * blocking or yielding task call checks its caller, picks a successor and parks in hand_over()
 * until holder_ names it again. start() launches a thread into run_task() and keeps its caller
 * parked until the new task first idles or ends. An ending task goes through finish_task(), which
 * passes the token on without waiting and leaves the thread for the host to join. Teardown readies
 * the parked tasks, and resume() then throws to unwind their stacks.
 */
#include "winsys/kernel/tasks/scheduler.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <system_error>

namespace winsys::kernel {

namespace {

// The task whose thread this is; set once when the thread starts.
thread_local Task* this_thread_task = nullptr;

// Thrown out of a task's blocking calls when the machine is torn down, so that
// the task's stack unwinds and its thread can be joined. Deliberately not a
// std::exception: programs that catch those must not swallow it.
struct TaskTornDown {};

// Aborts rather than throws: an exception raised on a task's thread would be caught in run_task()
// and pass for an ordinary task fault.
[[noreturn]] void misuse(const char* what) {
    std::fprintf(stderr, "winsys: %s\n", what);
    std::abort();
}

// Ended tasks whose exit codes nobody reaped are forgotten beyond this many,
// so that their handles do not run out over a long session.
constexpr std::size_t kMaxUnreapedExitCodes = 256;

} // namespace

Scheduler::Scheduler(TaskPreparer prepare_task) : prepare_task_(std::move(prepare_task)) {}

Scheduler::~Scheduler() {
    {
        // The lock is confined to this block because drive_until_all_ended() takes mutex_ again,
        // and std::mutex is not recursive.
        Lock lock(mutex_);
        if (holder_ != &host_ || this_thread_task != nullptr)
            misuse("a scheduler was destroyed while a task holds the run token");
        // With both flags set together no task gets a quit first: a parked task comes back into
        // resume() and is unwound there.
        ending_ = true;
        tearing_down_ = true;
        ready_every_waiting_task();
    }
    drive_until_all_ended();
}

Scheduler* Scheduler::current() {
    return this_thread_task != nullptr ? &this_thread_task->scheduler() : nullptr;
}

Task* Scheduler::current_task() { return this_thread_task; }

// --- Bookkeeping (all under mutex_) ---

Task& Scheduler::calling_task(const char* what) const {
    Task* task = this_thread_task;
    // Three separate mistakes end here: a thread that is no task's, a task of another scheduler,
    // and a task's thread that runs without holding the token.
    if (task == nullptr || &task->scheduler_ != this || holder_ != &task->run_) misuse(what);
    return *task;
}

void Scheduler::require_host(const char* what) const {
    // A task of a different scheduler counts as a host caller here, whereas the destructor refuses
    // to run on any task's thread.
    if (holder_ != &host_ || (this_thread_task != nullptr && &this_thread_task->scheduler_ == this))
        misuse(what);
}

// The caller holds mutex_. finish_task() moves a task out of tasks_, so an ended handle gives null
// even while its exit code is still kept.
Task* Scheduler::find_locked(HTASK task) const {
    for (const auto& candidate : tasks_)
        if (candidate->handle_ == task) return candidate.get();
    return nullptr;
}

// Relies on tasks_ being sorted by order_. With tasks 1, 2 and 3 and after = 2, the first loop
// tries 3 and the second tries 1, then 2 only if include_after is set.
Task* Scheduler::next_ready_task(std::uint64_t after, bool include_after) const {
    auto ready = [](const Task& t) { return t.run_.state == detail::RunState::ready; };
    for (const auto& t : tasks_)
        if (t->order_ > after && ready(*t)) return t.get();
    for (const auto& t : tasks_) {
        if (t->order_ > after || (t->order_ == after && !include_after)) break;
        if (ready(*t)) return t.get();
    }
    return nullptr;
}

// Orders start at 1, so with 0 the first loop already looks at every task.
bool Scheduler::any_task_ready() const { return next_ready_task(0, true) != nullptr; }

detail::Participant& Scheduler::next_after(std::uint64_t order, bool include_self_order) {
    // A requested turn goes ahead of ready tasks, but only while the host is parked in
    // run_until_idle() or released from start(). While it is still waiting in start() the request
    // stays pending. host_turn_given_ tells run_until_idle() why the token came back.
    if (host_turn_requested_ && host_.state == detail::RunState::ready) {
        host_turn_requested_ = false;
        host_turn_given_ = true;
        return host_;
    }
    if (Task* next = next_ready_task(order, include_self_order)) return next->run_;
    return host_;
}

void Scheduler::hand_over(Participant& self, Participant& next, Lock& lock) {
    // Set before the self test, so that a yielding task chosen as its own successor goes from
    // ready back to running without counting a switch.
    next.state = detail::RunState::running;
    if (&next == &self) return;
    ++switches_;
    holder_ = &next;
    next.turn.notify_one();
    // Waiting releases mutex_, which lets the next party proceed. The test on holder_ makes a
    // spurious wake harmless.
    self.turn.wait(lock, [&] { return holder_ == &self; });
    // The host may have been woken for a job rather than for a real turn, so jobs are served
    // before hand_over() returns to its caller.
    if (&self == &host_) run_host_jobs(lock);
}

void Scheduler::run_host_jobs(Lock& lock) {
    while (host_job_ != nullptr) {
        // Points at the function object passed to run_on_host(); it stays valid because the asking
        // task is parked there until the token returns.
        const std::function<void()>* job = host_job_;
        Participant* caller = host_job_caller_;
        host_job_ = nullptr;
        host_job_caller_ = nullptr;
        // The job runs without mutex_, so it may itself call scheduler methods that lock.
        lock.unlock();
        // A failing job is only logged. Letting the exception out would unwind the host's
        // hand_over() and leave the asking task parked without the token.
        try {
            (*job)();
        } catch (...) {
            std::fprintf(stderr, "winsys: a task's job on the host failed\n");
        }
        lock.lock();
        ++switches_;
        holder_ = caller;
        caller->turn.notify_one();
        // The token may come back with another job or as a real hand-over; in the second case
        // host_job_ is null and the loop ends.
        host_.turn.wait(lock, [&] { return holder_ == &host_; });
    }
}

// The hand-over for a thread that is about to end: it does not park, since nobody will set holder_
// back to it.
void Scheduler::hand_over_and_leave(Participant& next) {
    next.state = detail::RunState::running;
    ++switches_;
    holder_ = &next;
    next.turn.notify_one();
}

// Acts once per task; later calls return null, so later waits follow the ordinary order. A starter
// that was woken early is already ready and keeps that state, which is why callers test the state
// before handing it the token.
detail::Participant* Scheduler::take_starter(Task& task) {
    if (task.reached_idle_) return nullptr;
    task.reached_idle_ = true;
    Participant* starter = task.starter_;
    task.starter_ = nullptr;
    if (starter != nullptr && starter->state == detail::RunState::waiting)
        starter->state = detail::RunState::ready;
    return starter;
}

// The caller holds mutex_. This also readies tasks parked inside start(), which therefore has to
// check again whether its child has idled.
void Scheduler::ready_every_waiting_task() {
    for (const auto& t : tasks_)
        if (t->run_.state == detail::RunState::waiting) t->run_.state = detail::RunState::ready;
}

void Scheduler::resume(Task& self, Lock& lock) {
    // The host has no order of its own; run_until_idle() and start() continue the round after this
    // task.
    last_ran_ = self.order_;
    // While an exception is already unwinding the stack, a second one escaping a destructor would
    // terminate the process, so the throw is skipped then.
    if (tearing_down_ && std::uncaught_exceptions() == 0) {
        lock.unlock();
        throw TaskTornDown{};
    }
}

void Scheduler::block(Task& self, Lock& lock, Participant* hand_to) {
    Participant* starter = take_starter(self);
    self.run_.state = detail::RunState::waiting;
    // A starter goes before hand_to, and hand_to before the ordinary order. A hand_to that is not
    // ready is passed over; one displaced by a starter stays ready and runs at its turn.
    Participant* next = starter != nullptr ? starter : hand_to;
    if (next == nullptr || next->state != detail::RunState::ready) next = &next_after(self.order_, false);
    hand_over(self.run_, *next, lock);
    resume(self, lock);
}

// --- Task side ---

// Quit once per task after the session began to end.
WaitResult Scheduler::wait_outcome(Task& self) {
    if (!ending_ || self.told_to_quit_) return WaitResult::woken;
    self.told_to_quit_ = true;
    return WaitResult::quit;
}

WaitResult Scheduler::wait(HTASK hand_to, const char* what) {
    Lock lock(mutex_);
    Task& self = calling_task(what);
    resume(self, lock); // a torn-down machine unwinds the task here
    // Asked before blocking as well as after: a task that was not waiting when the session began
    // to end got no wake for it and would otherwise park without hearing of the quit.
    if (wait_outcome(self) == WaitResult::quit) return WaitResult::quit;
    if (tearing_down_) return WaitResult::quit; // unwinding already: never block
    // No handle, an ended task and the caller itself all come down to null, meaning the next task
    // in order.
    Task* target = hand_to != 0 ? find_locked(hand_to) : nullptr;
    block(self, lock, target != nullptr && target != &self ? &target->run_ : nullptr);
    return wait_outcome(self);
}

WaitResult Scheduler::wait_until_woken() {
    return wait(0, "wait_until_woken called outside the running task");
}

WaitResult Scheduler::wait_until_woken_handing_to(HTASK to) {
    return wait(to, "wait_until_woken_handing_to called outside the running task");
}

WaitResult Scheduler::wait_until(const std::function<bool()>& done) {
    // done() is called without mutex_, so it may use the scheduler. If it holds at once, nothing
    // blocks and a pending quit is left for a later wait; on quit it is not looked at again.
    while (!done())
        if (wait_until_woken() == WaitResult::quit) return WaitResult::quit;
    return WaitResult::woken;
}

bool Scheduler::switch_if_others_ready(bool idle_point, const char* what) {
    Lock lock(mutex_);
    Task& self = calling_task(what);
    resume(self, lock);
    // At an idle point a start() waiting for us returns first.
    Participant* starter = idle_point ? take_starter(self) : nullptr;
    // Must come before the choice: next_after() finds this task, as the last candidate, only if it
    // is ready. Otherwise a lone task would lose the token to the host.
    self.run_.state = detail::RunState::ready;
    Participant& next = starter != nullptr && starter->state == detail::RunState::ready
                            ? *starter
                            : next_after(self.order_, true);
    const bool switched = &next != &self.run_;
    hand_over(self.run_, next, lock);
    resume(self, lock);
    return switched;
}

// Not an idle point, so a start() waiting for this task goes on waiting.
void Scheduler::yield() { switch_if_others_ready(false, "Yield called outside the running task"); }

void Scheduler::run_on_host(const std::function<void()>& job) {
    Task* task = this_thread_task;
    if (task == nullptr || &task->scheduler_ != this) {
        job(); // the host's own call
        return;
    }
    Lock lock(mutex_);
    Task& self = calling_task("run_on_host called outside the running task");
    resume(self, lock);
    // Reached only while an exception is already unwinding this task, since resume() throws
    // otherwise.
    if (tearing_down_) return; // the host is unwinding every task: it takes no job
    host_job_ = &job;
    host_job_caller_ = &self.run_;
    ++switches_;
    // The task's state stays running, so neither wake() nor the search for a ready task can pick
    // it while the host works.
    holder_ = &host_;
    host_.turn.notify_one();
    self.run_.turn.wait(lock, [&] { return holder_ == &self.run_; });
    resume(self, lock);
}

bool Scheduler::yield_if_others_ready() {
    return switch_if_others_ready(true, "yield_if_others_ready called outside the running task");
}

bool Scheduler::wake(HTASK task) {
    Lock lock(mutex_);
    Task* target = find_locked(task);
    // A wake for a task that is not waiting is not remembered; its next wait still blocks. Waiters
    // must therefore check their condition before they wait.
    if (target == nullptr || target->run_.state != detail::RunState::waiting) return false;
    target->run_.state = detail::RunState::ready;
    return true;
}

void Scheduler::add_exit_listener(std::function<void(HTASK)> listener) {
    Lock lock(mutex_);
    exit_listeners_.push_back(std::move(listener));
}

void Scheduler::add_last_exit_listener(std::function<void(HTASK)> listener) {
    Lock lock(mutex_);
    last_exit_listeners_.push_back(std::move(listener));
}

bool Scheduler::add_end_notice(HTASK owner, std::function<void(HTASK, int)> notice) {
    Lock lock(mutex_);
    // A second notice for the same owner is refused and the first one kept.
    for (const auto& entry : end_notices_)
        if (entry.first == owner) return false;
    end_notices_.emplace_back(owner, std::move(notice));
    return true;
}

bool Scheduler::remove_end_notice(HTASK owner) {
    Lock lock(mutex_);
    return std::erase_if(end_notices_, [&](const auto& entry) { return entry.first == owner; }) != 0;
}

// --- Starting and ending tasks ---

Result<HTASK, TaskStartError> Scheduler::start(TaskSpec task_spec) {
    if (!task_spec.entry) return fail(TaskStartError::no_entry);
    Task* caller = this_thread_task != nullptr && &this_thread_task->scheduler_ == this
                       ? this_thread_task
                       : nullptr;
    // Only the host joins ended threads. This comes before the lock because collect_finished()
    // takes mutex_ itself.
    if (caller == nullptr) collect_finished();

    Lock lock(mutex_);
    if (caller != nullptr) {
        calling_task("start called outside the running task");
        resume(*caller, lock);
    } else {
        require_host("start called by neither the host nor the running task");
    }
    if (ending_) return fail(TaskStartError::session_ending);
    std::optional<HTASK> handle = handles_.issue();
    if (!handle) return fail(TaskStartError::no_handle);

    Participant& self = caller != nullptr ? caller->run_ : host_;
    std::unique_ptr<Task> task(new Task(*this, *handle, next_order_++, std::move(task_spec)));
    task->starter_ = &self;
    try {
        // The new thread cannot get past its first wait until hand_over() below names it, so the
        // task is in tasks_ before any of its code runs.
        task->thread_ = std::thread([this, child = task.get()] { run_task(*child); });
    } catch (const std::system_error&) {
        handles_.retire(*handle);
        return fail(TaskStartError::no_thread);
    }
    Task& child = *task;
    tasks_.push_back(std::move(task));

    // Waiting rather than ready keeps the caller out of the ordinary order until take_starter()
    // releases it.
    self.state = detail::RunState::waiting;
    hand_over(self, child.run_, lock);
    // Woken early (a message posted to us, the session ending): the new task
    // has not had its first idle point yet, so keep waiting for it.
    for (Task* c = find_locked(*handle); c != nullptr && !c->reached_idle_; c = find_locked(*handle)) {
        if (caller != nullptr) resume(*caller, lock);
        std::uint64_t from = caller != nullptr ? caller->order_ : last_ran_;
        Participant& next = next_after(from, false);
        // Only a host caller can get itself back, through the fallback in next_after(). No task is
        // ready then, so the new one could never reach its idle point.
        if (&next == &self) misuse("every task is blocked while a task starts");
        self.state = detail::RunState::waiting;
        hand_over(self, next, lock);
    }
    // The token may have come as a requested turn. A mark left set would make the next
    // run_until_idle() stop after its first hand-over.
    if (caller == nullptr) host_turn_given_ = false; // we hold the token already
    else resume(*caller, lock);
    return *handle;
}

void Scheduler::run_task(Task& task) {
    this_thread_task = &task;
    {
        Lock lock(mutex_);
        task.run_.turn.wait(lock, [&] { return holder_ == &task.run_; });
        // Set by hand because a task's first run does not come through resume().
        last_ran_ = task.order_;
    }
    ScopedTaskContext scope(task.context_);
    // Stays the exit code when a prepare hook or the entry throws, and when teardown unwinds the
    // task.
    int code = kTaskFaultExitCode;
    try {
        if (prepare_task_) prepare_task_(task);
        if (task.task_spec_.prepare) task.task_spec_.prepare(task);
        // Set after both hooks, so the entry sees this handle and scheduler whatever the hooks did
        // to the context.
        task.context_.task = task.handle_;
        task.context_.scheduler = this;
        code = task.task_spec_.entry(task);
    } catch (const TaskTornDown&) {
        // Unwound because the machine is going away.
    } catch (const std::exception& e) {
        std::fprintf(stderr, "winsys: task %04X (%s) ended by an exception: %s\n", task.handle_,
                     task.name().c_str(), e.what());
    } catch (...) {
        std::fprintf(stderr, "winsys: task %04X (%s) ended by an exception\n", task.handle_,
                     task.name().c_str());
    }

    // The end notices first, each a copy: a notice may remove itself.
    std::vector<std::function<void(HTASK, int)>> notices;
    {
        Lock lock(mutex_);
        for (const auto& entry : end_notices_) notices.push_back(entry.second);
    }
    for (const auto& notice : notices) {
        try {
            notice(task.handle_, code);
        } catch (...) {
            std::fprintf(stderr, "winsys: an end notice failed for task %04X\n", task.handle_);
        }
    }
    // Removed only after the loop, so a task's own notice is also told of its end.
    remove_end_notice(task.handle_);

    // The exit listeners run in order, the last ones after the others; one
    // that fails does not stop the others.
    for (auto* listeners : {&exit_listeners_, &last_exit_listeners_}) {
        // Goes by index and copies each listener under the lock, because a listener may register
        // another and make the vector reallocate. One appended to the list being walked still runs
        // for this task.
        for (std::size_t i = 0;; ++i) {
            std::function<void(HTASK)> listener;
            {
                Lock lock(mutex_);
                if (i >= listeners->size()) break;
                listener = (*listeners)[i];
            }
            try {
                listener(task.handle_);
            } catch (...) {
                std::fprintf(stderr, "winsys: an exit listener failed for task %04X\n", task.handle_);
            }
        }
    }
    task.release_resources();

    Lock lock(mutex_);
    // Must precede finish_task(), which dereferences it.
    task.exit_code_ = code;
    finish_task(task);
}

void Scheduler::finish_task(Task& task) {
    task.run_.state = detail::RunState::finished;
    exit_codes_.emplace_back(task.handle_, *task.exit_code_);
    // The 257th entry pushes out the oldest, and its handle is retired with it.
    if (exit_codes_.size() > kMaxUnreapedExitCodes) {
        handles_.retire(exit_codes_.front().first);
        exit_codes_.pop_front();
    }
    // A task unwound out of start() can leave a child whose starter_ points into it; that pointer
    // must not outlive this task.
    for (const auto& other : tasks_)
        if (other->starter_ == &task.run_) other->starter_ = nullptr;
    // A task that ends without ever idling releases its start() caller here.
    Participant* starter = take_starter(task);

    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
        if (it->get() == &task) {
            // A thread cannot join itself, so the Task is kept here until collect_finished() joins
            // it.
            ended_.push_back(std::move(*it));
            tasks_.erase(it);
            break;
        }
    }
    // Nothing of `task` may be touched once the token is handed on: the next
    // holder may join this thread and destroy it.
    Participant& next = starter != nullptr && starter->state == detail::RunState::ready
                            ? *starter
                            : next_after(task.order_, false);
    hand_over_and_leave(next);
}

void Scheduler::collect_finished() {
    std::vector<std::unique_ptr<Task>> done;
    {
        Lock lock(mutex_);
        // Swapped out so that joining happens without mutex_. The tasks are destroyed on return,
        // after their joins, because destroying a joinable std::thread terminates the process.
        done.swap(ended_);
    }
    for (auto& task : done)
        if (task->thread_.joinable()) task->thread_.join();
}

// --- The host ---

RunOutcome Scheduler::run_until_idle() {
    collect_finished();
    Lock lock(mutex_);
    require_host("run_until_idle called by a task");
    RunOutcome outcome = RunOutcome::idle;
    // Begins after the task that ran last and takes that one only if no other is ready: with
    // last_ran_ = 2 and tasks 1 to 3 ready, task 3 goes first.
    while (Task* next = next_ready_task(last_ran_, true)) {
        // Ready, not waiting, is what allows next_after() to honour a requested host turn.
        host_.state = detail::RunState::ready;
        hand_over(host_, next->run_, lock);
        if (host_turn_given_) {
            host_turn_given_ = false;
            outcome = RunOutcome::host_turn;
            break;
        }
    }
    lock.unlock();
    collect_finished();
    return outcome;
}

bool Scheduler::idle() const {
    Lock lock(mutex_);
    return holder_ == &host_ && !any_task_ready();
}

void Scheduler::request_host_turn() {
    Lock lock(mutex_);
    // Only a flag: a request made while no task runs stays set and ends the next run_until_idle()
    // at a task's switch point.
    host_turn_requested_ = true;
}

void Scheduler::end_session() {
    Lock lock(mutex_);
    ending_ = true;
    // Switches nothing itself; the readied tasks run when the token next reaches them.
    ready_every_waiting_task();
}

bool Scheduler::session_ending() const {
    Lock lock(mutex_);
    return ending_;
}

void Scheduler::join_all() {
    {
        Lock lock(mutex_);
        require_host("join_all called by a task");
    }
    end_session();
    drive_until_all_ended();
}

void Scheduler::drive_until_all_ended() {
    for (;;) {
        // A requested host turn is not served here; the drive simply goes on.
        if (run_until_idle() == RunOutcome::host_turn) continue;
        Lock lock(mutex_);
        // Tasks still live after an idle outcome are all blocked, so the next round unwinds them.
        if (tasks_.empty()) break;
        // Tasks left blocked where a quit cannot reach them: unwind them.
        tearing_down_ = true;
        ready_every_waiting_task();
    }
    collect_finished();
}

// --- Queries ---

std::size_t Scheduler::task_count() const {
    Lock lock(mutex_);
    return tasks_.size();
}

bool Scheduler::is_task(HTASK task) const {
    Lock lock(mutex_);
    return task != 0 && find_locked(task) != nullptr;
}

Task* Scheduler::find(HTASK task) {
    Lock lock(mutex_);
    return find_locked(task);
}

std::optional<int> Scheduler::exit_code(HTASK task) const {
    Lock lock(mutex_);
    for (const auto& [handle, code] : exit_codes_)
        if (handle == task) return code;
    return std::nullopt;
}

std::optional<int> Scheduler::reap(HTASK task) {
    Lock lock(mutex_);
    for (auto it = exit_codes_.begin(); it != exit_codes_.end(); ++it) {
        if (it->first == task) {
            int code = it->second;
            exit_codes_.erase(it);
            // Code and handle are given up together, as in finish_task(). A live, already reaped
            // or forgotten task yields nullopt.
            handles_.retire(task);
            return code;
        }
    }
    return std::nullopt;
}

// A run_on_host() call from a task adds two, one to the host and one back; a yield that finds no
// one else adds none.
std::uint64_t Scheduler::switch_count() const {
    Lock lock(mutex_);
    return switches_;
}

} // namespace winsys::kernel
