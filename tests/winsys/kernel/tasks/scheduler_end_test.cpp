// Ending tasks: exit listeners, owned resources, exit codes, faults, the
// session's end and the machine's teardown.
#include "task_test_support.h"

#include "winsys/base/context/task_context.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace winsys::kernel {
namespace {

using testing::task_spec;
using testing::start_ok;
using testing::Trace;

// Leaves a line in the trace when it is destroyed, which shows when a task lets go of what it
// adopted. It holds the trace by reference, so the tests declare the trace before the scheduler
// and it is destroyed last.
struct TracedResource : TaskResource {
    TracedResource(Trace& trace, std::string name) : trace(trace), name(std::move(name)) {}
    ~TracedResource() override { trace("release " + name); }
    Trace& trace;
    std::string name;
};

// Never adopted by a task, so looking it up must give null even though the task owns resources of
// another type.
struct OtherResource : TaskResource {};

TEST(SchedulerEnd, ListenersRunOncePerTaskInOrderOnTheEndingTaskThenItsResources) {
    Trace trace;
    Scheduler scheduler;
    for (std::string listener : {"L1", "L2"}) {
        scheduler.add_exit_listener([&, listener](HTASK ended) {
            Task* running = Scheduler::current_task();
            // True only while the ending task is still the current one, its context is installed
            // and its handle is valid. If one of these fails, " elsewhere" lands in the trace and
            // the comparison below breaks.
            bool on_its_thread = running != nullptr && running->handle() == ended &&
                                 current_context().task == ended && scheduler.is_task(ended);
            trace(listener + " " + std::to_string(ended) + (on_its_thread ? "" : " elsewhere"));
        });
    }
    std::vector<HTASK> tasks;
    for (std::string name : {"A", "B"}) {
        tasks.push_back(start_ok(scheduler, task_spec(name, [&, name](Task& task) {
            task.adopt(std::make_unique<TracedResource>(trace, name + ".dos"));
            // adopt() takes ownership and hands back a reference to the same object. The queue is
            // adopted last and released first, as the expected trace shows.
            TracedResource& queue = task.adopt(std::make_unique<TracedResource>(trace, name + ".queue"));
            EXPECT_EQ(queue.name, name + ".queue");
            EXPECT_EQ(task.find_resource<TracedResource>()->name, name + ".dos"); // the first of its type
            EXPECT_EQ(task.find_resource<OtherResource>(), nullptr);
            scheduler.wait_until_woken();
            return 0;
        })));
    }
    // B is woken before A, yet A is expected to end first: tasks do not run in the order of the
    // wake calls.
    scheduler.wake(tasks[1]);
    scheduler.wake(tasks[0]);
    scheduler.run_until_idle();
    auto line = [](const char* l, HTASK h) { return std::string(l) + " " + std::to_string(h); };
    EXPECT_EQ(trace.events, (std::vector<std::string>{line("L1", tasks[0]), line("L2", tasks[0]),
                                                      "release A.queue", "release A.dos",
                                                      line("L1", tasks[1]), line("L2", tasks[1]),
                                                      "release B.queue", "release B.dos"}));
    for (HTASK h : tasks) EXPECT_FALSE(scheduler.is_task(h));
}

TEST(SchedulerEnd, ExitCodesStayUntilReapedAndHandlesAreNotReusedAtOnce) {
    Scheduler scheduler;
    std::set<HTASK> seen;
    for (int i = 0; i < 20; ++i) {
        // The body never waits, so the task has already ended when start_ok returns and its handle
        // is no longer a task.
        HTASK h = start_ok(scheduler, task_spec("short", [i](Task&) { return 100 + i; }));
        EXPECT_NE(h, 0);
        // The previous handle was reaped in the last round, so nothing but the scheduler's own
        // numbering keeps it from coming back.
        EXPECT_TRUE(seen.insert(h).second) << "handle " << h << " given twice";
        EXPECT_FALSE(scheduler.is_task(h));
        // exit_code() only looks, while reap() takes the code away: after it both calls give
        // nullopt for this handle.
        EXPECT_EQ(scheduler.exit_code(h), 100 + i);
        EXPECT_EQ(scheduler.reap(h), 100 + i);
        EXPECT_EQ(scheduler.exit_code(h), std::nullopt);
        EXPECT_EQ(scheduler.reap(h), std::nullopt);
    }
}

TEST(SchedulerEnd, ATaskThatThrowsEndsCleanlyAndTheOthersGoOn) {
    Trace trace;
    Scheduler scheduler;
    scheduler.add_exit_listener([&](HTASK) { trace("listener"); });
    HTASK waiter = start_ok(scheduler, task_spec("waiter", [&](Task&) {
        scheduler.wait_until_woken();
        trace("waiter woken");
        return 3;
    }));
    // The return type is spelled out because the body has no return statement and would otherwise
    // be deduced as void.
    HTASK thrower = start_ok(scheduler, task_spec("thrower", [&](Task& task) -> int {
        task.adopt(std::make_unique<TracedResource>(trace, "thrower.dos"));
        // Waking only makes the waiter ready. It runs later, in run_until_idle(), so "start
        // returned" comes before "waiter woken" in the trace.
        scheduler.wake(waiter);
        throw std::runtime_error("general protection fault");
    }));
    // It ended before any wait: start() came back all the same.
    trace("start returned");
    EXPECT_EQ(scheduler.exit_code(thrower), kTaskFaultExitCode);
    scheduler.run_until_idle();
    EXPECT_EQ(scheduler.exit_code(waiter), 3);
    // The first "listener" belongs to the thrower, which gets its listeners and its release like a
    // task that returns; the last one belongs to the waiter.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"listener", "release thrower.dos", "start returned",
                                                      "waiter woken", "listener"}));
}

TEST(SchedulerEnd, EndingTheSessionMakesWaitsReturnQuitAndJoinAllEndsEveryone) {
    Trace trace;
    Scheduler scheduler;
    for (std::string name : {"A", "B"}) {
        // Nobody wakes A or B, so no "message" line appears. The end of the session makes the wait
        // return something other than woken, which ends the loop and lets the task return
        // normally.
        start_ok(scheduler, task_spec(name, [&, name](Task&) {
            while (scheduler.wait_until_woken() == WaitResult::woken) trace(name + " message");
            trace(name + " quits");
            return 0;
        }));
    }
    // A stubborn one that waits again after its quit: unwound at the end.
    start_ok(scheduler, task_spec("stubborn", [&](Task& task) {
        task.adopt(std::make_unique<TracedResource>(trace, "stubborn.dos"));
        // Ignores the result of the wait, so only unwinding can end this task. The release line in
        // the trace shows that its resource is freed all the same.
        for (;;) scheduler.wait_until_woken();
        return 0;
    }));
    EXPECT_EQ(scheduler.task_count(), 3u);
    scheduler.join_all();
    EXPECT_EQ(scheduler.task_count(), 0u);
    EXPECT_TRUE(scheduler.idle());
    EXPECT_EQ(trace.events, (std::vector<std::string>{"A quits", "B quits", "release stubborn.dos"}));
}

TEST(SchedulerEnd, DestroyingTheSchedulerUnwindsBlockedTasks) {
    Trace trace;
    // Lives on the task's own stack, so its line appears only if that stack is unwound and not
    // just dropped.
    struct Guard {
        Trace& trace;
        ~Guard() { trace("guard unwound"); }
    };
    {
        // The inner scope destroys the scheduler before the trace is checked, while the trace it
        // writes to is still alive.
        Scheduler scheduler;
        // Looks the task up by handle, which works because listeners run before the task is
        // forgotten.
        scheduler.add_exit_listener([&](HTASK ended) { trace("listener " + scheduler.find(ended)->name()); });
        start_ok(scheduler, task_spec("blocked", [&](Task&) {
            Guard guard{trace};
            for (;;) scheduler.wait_until_woken();
            return 0;
        }));
        HTASK parent = start_ok(scheduler, task_spec("parent", [&](Task&) {
            // Parks the parent so that its own start_ok can return; the wake below sends it on to
            // start the spinner.
            scheduler.wait_until_woken();
            // Stays inside start(): the child never has an idle point.
            start_ok(scheduler, task_spec("spinner", [&](Task&) {
                // Yielding keeps the spinner ready to run, so the scheduler never becomes idle
                // while it lives.
                for (;;) scheduler.yield();
                return 0;
            }));
            trace("parent never gets here");
            return 0;
        }));
        scheduler.wake(parent);
        // Asked for in advance, since run_until_idle() could not return for lack of work with the
        // spinner running.
        scheduler.request_host_turn();
        ASSERT_EQ(scheduler.run_until_idle(), RunOutcome::host_turn);
        // One task is blocked in a wait, one is held inside start() and one is yielding, so
        // teardown meets all three states.
        EXPECT_EQ(scheduler.task_count(), 3u);
    }
    // The parent is unwound out of start(), so its "never gets here" line must be absent. The
    // listeners still run for each task, in the order the tasks were started.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"guard unwound", "listener blocked", "listener parent",
                                                      "listener spinner"}));
}

} // namespace
} // namespace winsys::kernel
