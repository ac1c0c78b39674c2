// Starting tasks: start() comes back at the new task's first idle point.
#include "task_test_support.h"

#include "winsys/base/context/task_context.h"
#include "winsys/kernel/tasks/task_api.h"

#include <gtest/gtest.h>

namespace winsys::kernel {
namespace {

using testing::task_spec;
using testing::start_ok;
using testing::Trace;

// The three ways the child below reaches its first idle point: blocking in a wait, polling while
// no other task is ready, or returning from its entry.
enum class FirstIdle { wait, empty_peek, end };

// Runs the same child once for each kind of first idle point. Up to "start returned" the trace
// must be identical in all three cases; after_start holds what the child still has to do once the
// host runs it again. It is empty for FirstIdle::end because that child has already returned 7
// inside start().
TEST(SchedulerStart, ReturnsAtTheFirstIdlePointAndNotBefore) {
    struct Case {
        FirstIdle idle;
        std::vector<std::string> after_start;
    } cases[] = {
        {FirstIdle::wait, {"child after idle"}},
        {FirstIdle::empty_peek, {"child after idle"}},
        {FirstIdle::end, {}},
    };
    for (const Case& c : cases) {
        Trace trace;
        Scheduler scheduler;
        HTASK bystander = start_ok(scheduler, task_spec("bystander", [&](Task&) {
            scheduler.wait_until_woken();
            trace("bystander");
            return 0;
        }));
        // This makes the bystander ready but does not run it, as the host still holds the token.
        // It has to be ready before the child starts, or the child's Yield would have nobody to
        // switch to and "bystander" would be missing between "child 1" and "child 2".
        scheduler.wake(bystander);
        HTASK child = start_ok(scheduler, task_spec("child", [&](Task&) {
            trace("child 1");
            Yield(); // lets the bystander run, but is no idle point
            trace("child 2");
            if (c.idle == FirstIdle::wait) scheduler.wait_until_woken();
            // The bystander has ended by now, so this poll finds no other ready task. That is what
            // makes it an idle point, unlike the Yield above.
            if (c.idle == FirstIdle::empty_peek) scheduler.yield_if_others_ready();
            if (c.idle == FirstIdle::end) return 7;
            trace("child after idle");
            return 0;
        }));
        trace("start returned");
        EXPECT_EQ(trace.events, (std::vector<std::string>{"child 1", "bystander", "child 2", "start returned"}))
            << static_cast<int>(c.idle);
        // Clearing here separates what happened inside start() from what the next run adds.
        trace.events.clear();
        scheduler.wake(child);
        scheduler.run_until_idle();
        EXPECT_EQ(trace.events, c.after_start) << static_cast<int>(c.idle);
        if (c.idle == FirstIdle::end) {
            // The exit code can still be read after the task has ended and left the task count.
            EXPECT_EQ(scheduler.exit_code(child), 7);
        }
        EXPECT_EQ(scheduler.task_count(), 0u);
    }
}

// P starts Q from inside a task while T is already ready and Q wakes P before going idle. The
// early wake must not let start() return in P before Q reaches its first wait.
TEST(SchedulerStart, ATaskStartingAnotherResumesFirstEvenWhenWokenEarly) {
    Trace trace;
    Scheduler scheduler;
    // T is created first, so the cyclic order is T, P, Q and the turn after Q falls to T.
    HTASK third = start_ok(scheduler, task_spec("T", [&](Task&) {
        scheduler.wait_until_woken();
        trace("T");
        return 0;
    }));
    // Both handles are declared ahead of the tasks because the entries capture them by reference.
    // P waits first, so the host's start_ok has returned and stored parent before P goes on and Q
    // uses it.
    HTASK parent = 0;
    HTASK child = 0;
    parent = start_ok(scheduler, task_spec("P", [&](Task&) {
        scheduler.wait_until_woken();
        // T must be ready before Q starts; otherwise Q's Yield would not show that T runs while P
        // stays inside start().
        scheduler.wake(third);
        trace("P starts Q");
        child = start_ok(scheduler, task_spec("Q", [&](Task&) {
            trace("Q runs");
            scheduler.wake(parent); // a message posted to the starter
            Yield();
            trace("Q waits");
            scheduler.wait_until_woken();
            trace("Q woken");
            return 0;
        }));
        trace("P: start returned");
        EXPECT_TRUE(IsTask(child));
        // Q was left in its wait, so it needs this wake to finish. P returns right after it, which
        // is why "Q woken" comes last.
        scheduler.wake(child);
        return 0;
    }));
    scheduler.wake(parent);
    scheduler.run_until_idle();
    // T runs on Q's Yield (it is next after Q). P, woken early by Q, keeps
    // waiting in start() until Q's first wait, and then goes before anyone.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"P starts Q", "Q runs", "T", "Q waits",
                                                      "P: start returned", "Q woken"}));
    EXPECT_EQ(scheduler.task_count(), 0u);
}

// Hooks and entry run in a fixed order inside start(): the scheduler's hook, the spec's own hook,
// then the entry. The entry returns without ever waiting, so the trace is complete when start_ok
// comes back and no run_until_idle is needed.
TEST(SchedulerStart, PreparersFillTheContextOnTheNewTaskBeforeItsEntry) {
    Trace trace;
    Scheduler scheduler([&](Task& task) {
        // The comparison prints 1 when the context in force is already that of the new task, which
        // shows that the hook runs on that task and not on its starter.
        trace("machine prepares " + std::to_string(current_context().task == task.handle()));
        task.context().windows_directory = "C:\\WINDOWS";
    });
    TaskSpec s = task_spec("prog", [&](Task& task) {
        const TaskContext& context = current_context();
        trace("entry sees " + context.windows_directory + " " + std::to_string(context.os2_mode) + " " +
              std::to_string(context.task == task.handle()));
        trace("command line " + task.command_line());
        return 0;
    });
    s.command_line = "/x FILE.TXT";
    s.instance = 0x1234;
    s.prepare = [&](Task& task) {
        trace("task_spec prepares");
        task.context() = TaskContext{}; // the task handle is restored after the hooks
        // The reset above also wiped the directory set by the scheduler's hook, so it is set again
        // here. The entry's "C:\\WINDOWS 1 1" then shows the directory, os2_mode and the restored
        // task handle.
        task.context().windows_directory = "C:\\WINDOWS";
        task.context().os2_mode = true;
        task.context().module_instance = task.instance();
    };
    HTASK h = start_ok(scheduler, std::move(s));
    EXPECT_NE(h, 0);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"machine prepares 1", "task_spec prepares",
                                                      "entry sees C:\\WINDOWS 1 1",
                                                      "command line /x FILE.TXT"}));
}

// Both refusals come back as error values and leave no task behind. The test calls start()
// directly because start_ok would turn the expected error into a test failure.
TEST(SchedulerStart, RefusesASpecWithoutEntryAndAnyStartOnceTheSessionEnds) {
    Scheduler scheduler;
    auto no_entry = scheduler.start(TaskSpec{});
    ASSERT_FALSE(no_entry.ok());
    EXPECT_EQ(no_entry.error(), TaskStartError::no_entry);
    scheduler.end_session();
    auto late = scheduler.start(task_spec("late", [](Task&) { return 0; }));
    ASSERT_FALSE(late.ok());
    EXPECT_EQ(late.error(), TaskStartError::session_ending);
    EXPECT_EQ(scheduler.task_count(), 0u);
}

} // namespace
} // namespace winsys::kernel
