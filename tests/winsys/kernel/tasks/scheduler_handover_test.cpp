// Who runs when: waits and wakes, the fixed hand-over order, yields, host turns.
#include "task_test_support.h"

#include "winsys/kernel/tasks/task_api.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace winsys::kernel {
namespace {

using testing::task_spec;
using testing::start_ok;
using testing::Trace;

// A waits for a flag that B sets; B wakes A early once (A must look again and
// wait on), then sets the flag and waits itself; the host lets both finish.
std::vector<std::string> waiter_and_waker_scenario() {
    Trace trace;
    Scheduler scheduler;
    bool flag = false;
    HTASK a = start_ok(scheduler, task_spec("A", [&](Task&) {
        trace("A waits");
        WaitResult r = scheduler.wait_until([&] {
            trace("A checks");
            return flag;
        });
        trace(r == WaitResult::woken ? "A sees the flag" : "A told to quit");
        return 1;
    }));
    trace("host started A");
    HTASK b = start_ok(scheduler, task_spec("B", [&](Task&) {
        trace("B wakes A early");
        scheduler.wake(a);
        Yield();
        trace("B sets the flag");
        flag = true;
        scheduler.wake(a);
        trace("B waits");
        scheduler.wait_until_woken();
        trace("B woken");
        return 2;
    }));
    trace("host started B");
    EXPECT_EQ(scheduler.run_until_idle(), RunOutcome::idle);
    trace("host idle");
    EXPECT_TRUE(scheduler.wake(b));
    EXPECT_EQ(scheduler.run_until_idle(), RunOutcome::idle);
    EXPECT_EQ(scheduler.exit_code(a), 1);
    EXPECT_EQ(scheduler.exit_code(b), 2);
    EXPECT_EQ(scheduler.task_count(), 0u);
    return trace.events;
}

TEST(SchedulerHandover, BlockedTaskLetsAnotherRunAndBothFinishInTheSameOrderEveryRun) {
    const std::vector<std::string> expected = {
        "A waits", "A checks", "host started A", "B wakes A early",
        "A checks", // B's Yield let the woken A look again
        "B sets the flag", "B waits",
        "host started B", // B's wait was its first idle point
        "A checks", "A sees the flag", "host idle", "B woken",
    };
    for (int run = 0; run < 50; ++run) ASSERT_EQ(waiter_and_waker_scenario(), expected) << "run " << run;
}

TEST(SchedulerHandover, ReadyTasksRunInCreationOrderCyclically) {
    Trace trace;
    Scheduler scheduler;
    std::vector<HTASK> tasks;
    for (std::string name : {"A", "B", "C"}) {
        tasks.push_back(start_ok(scheduler, task_spec(name, [&, name](Task&) {
            scheduler.wait_until_woken();
            for (int round = 0; round < 3; ++round) {
                trace(name + std::to_string(round));
                Yield();
            }
            scheduler.wait_until_woken();
            trace(name + " again");
            return 0;
        })));
    }
    // Wake order does not matter; creation order does. C ran last, so A is next.
    for (HTASK t : {tasks[2], tasks[0], tasks[1]}) EXPECT_TRUE(scheduler.wake(t));
    EXPECT_EQ(scheduler.run_until_idle(), RunOutcome::idle);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"A0", "B0", "C0", "A1", "B1", "C1", "A2", "B2",
                                                      "C2"}));
    // The host hands the token on after the task that had it last: B, so C
    // goes before A.
    trace.events.clear();
    scheduler.wake(tasks[1]);
    scheduler.run_until_idle();
    scheduler.wake(tasks[0]);
    scheduler.wake(tasks[2]);
    scheduler.run_until_idle();
    EXPECT_EQ(trace.events, (std::vector<std::string>{"B again", "C again", "A again"}));
}

TEST(SchedulerHandover, WaitingCanHandTheTokenToAChosenTask) {
    Trace trace;
    Scheduler scheduler;
    HTASK a = 0;
    HTASK c = 0;
    HTASK sender = start_ok(scheduler, task_spec("S", [&](Task&) {
        scheduler.wait_until_woken();
        scheduler.wake(a);
        scheduler.wake(c);
        trace("S sends to C");
        scheduler.wait_until_woken_handing_to(c);
        trace("S answered");
        return 0;
    }));
    auto receiver = [&](std::string name, bool answers) {
        return task_spec(name, [&, name, answers](Task&) {
            scheduler.wait_until_woken();
            trace(name);
            if (answers) scheduler.wake(sender);
            return 0;
        });
    };
    a = start_ok(scheduler, receiver("A", false));
    start_ok(scheduler, receiver("B", false)); // never woken: ended by the destructor
    c = start_ok(scheduler, receiver("C", true));
    scheduler.wake(sender);
    EXPECT_EQ(scheduler.run_until_idle(), RunOutcome::idle);
    // After S the plain order would be A; S handed the token to C instead.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"S sends to C", "C", "S answered", "A"}));
}

TEST(SchedulerHandover, EmptyPeekSwitchesOnlyWhenAnotherTaskIsReady) {
    Trace trace;
    Scheduler scheduler;
    HTASK other = start_ok(scheduler, task_spec("other", [&](Task&) {
        scheduler.wait_until_woken();
        trace("other runs");
        return 0;
    }));
    std::uint64_t switches_while_alone = 1;
    bool any_switched_alone = true;
    bool switched_to_other = false;
    HTASK idler = start_ok(scheduler, task_spec("idler", [&](Task&) {
        scheduler.wait_until_woken();
        std::uint64_t before = scheduler.switch_count();
        any_switched_alone = false;
        for (int i = 0; i < 100; ++i) any_switched_alone |= scheduler.yield_if_others_ready();
        switches_while_alone = scheduler.switch_count() - before;
        trace("idler wakes other");
        scheduler.wake(other);
        switched_to_other = scheduler.yield_if_others_ready();
        trace("idler back");
        return 0;
    }));
    scheduler.wake(idler);
    EXPECT_EQ(scheduler.run_until_idle(), RunOutcome::idle);
    EXPECT_EQ(switches_while_alone, 0u);
    EXPECT_FALSE(any_switched_alone);
    EXPECT_TRUE(switched_to_other);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"idler wakes other", "other runs", "idler back"}));
}

TEST(SchedulerHandover, HostTurnInterruptsATaskThatOnlyPolls) {
    Scheduler scheduler;
    bool stop = false;
    int polls = 0;
    HTASK poller = start_ok(scheduler, task_spec("poller", [&](Task&) {
        while (!stop) {
            ++polls;
            scheduler.yield_if_others_ready();
        }
        return polls;
    }));
    // The first empty poll returned from start(); the task is ready, not idle.
    EXPECT_FALSE(scheduler.idle());
    scheduler.request_host_turn();
    EXPECT_EQ(scheduler.run_until_idle(), RunOutcome::host_turn);
    EXPECT_TRUE(scheduler.is_task(poller));
    int seen = polls;
    EXPECT_GE(seen, 2);
    stop = true;
    EXPECT_EQ(scheduler.run_until_idle(), RunOutcome::idle);
    EXPECT_TRUE(scheduler.idle());
    EXPECT_EQ(scheduler.exit_code(poller), seen);
}

} // namespace
} // namespace winsys::kernel

namespace winsys::kernel {
namespace {

// A task's job on the host: it runs on the host's thread while the task
// waits, and the token comes straight back, though another task is ready.
TEST(SchedulerHandover, AJobRunOnTheHostComesBackToItsTaskBeforeAnyOtherTaskRuns) {
    testing::Trace trace;
    Scheduler scheduler;
    const std::thread::id host = std::this_thread::get_id();
    HTASK b = testing::start_ok(scheduler, testing::task_spec("B", [&](Task&) {
        scheduler.wait_until_woken();
        trace("B runs");
        return 0;
    }));
    testing::start_ok(scheduler, testing::task_spec("A", [&](Task&) {
        scheduler.wake(b);
        for (int i = 0; i < 3; ++i) {
            scheduler.run_on_host([&, i] {
                trace(std::string("job ") + std::to_string(i) + (std::this_thread::get_id() == host ? " on the host" : " elsewhere"));
            });
            trace("A goes on");
        }
        scheduler.wait_until_woken();
        return 0;
    }));
    // The host took the jobs while it waited for A's first idle point; B runs after.
    scheduler.run_until_idle();
    EXPECT_EQ(trace.events, (std::vector<std::string>{"job 0 on the host", "A goes on", "job 1 on the host",
                                                      "A goes on", "job 2 on the host", "A goes on", "B runs"}));
    // The host's own call just runs the job.
    bool ran = false;
    scheduler.run_on_host([&] { ran = true; });
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace winsys::kernel
