// The task calls as programs make them, from inside tasks.
#include "task_test_support.h"

#include "winsys/base/clock/machine_clock.h"
#include "winsys/kernel/tasks/platform_version.h"
#include "winsys/kernel/tasks/notify_api.h"
#include "winsys/kernel/tasks/task_api.h"

#include <vector>

#include <gtest/gtest.h>

namespace winsys::kernel {
namespace {

using testing::task_spec;
using testing::start_ok;

// The programs store what they see in one record and the host checks it after they have ended.
// Each field starts with a value the checks reject, such as TRUE for zero_is_task, so a program
// that never ran cannot pass.
TEST(TaskApi, TaskCountsHandlesAndLivenessAsSeenByPrograms) {
    Scheduler scheduler;
    struct Seen {
        UINT tasks_alone = 0, tasks_with_child = 0, tasks_after_child = 0;
        HTASK self = 0, child = 0, child_self = 0;
        BOOL child_sees_parent = FALSE, zero_is_task = TRUE, bogus_is_task = TRUE,
             child_alive = FALSE, child_after_end = TRUE;
    } seen;
    HTASK first = start_ok(scheduler, task_spec("desktop", [&](Task&) {
        seen.tasks_alone = GetNumTasks();
        seen.self = GetCurrentTask();
        // start_ok stores seen.child when the child reaches its wait, which is after the child has
        // made its own calls. The child therefore records its handle through GetCurrentTask, and
        // the two are compared at the end.
        seen.child = start_ok(scheduler, task_spec("search", [&](Task&) {
            seen.tasks_with_child = GetNumTasks();
            seen.child_self = GetCurrentTask();
            seen.child_sees_parent = IsTask(seen.self);
            seen.zero_is_task = IsTask(0);
            // An offset from a live handle gives a nonzero value that belongs to neither of the
            // two tasks, so IsTask has to look the handle up and not just test it for zero.
            seen.bogus_is_task = IsTask(static_cast<HTASK>(seen.self + 0x777));
            scheduler.wait_until_woken();
            return 0;
        }));
        seen.child_alive = IsTask(seen.child);
        scheduler.wake(seen.child);
        scheduler.wait_until_woken(); // the child ends meanwhile
        seen.tasks_after_child = GetNumTasks();
        seen.child_after_end = IsTask(seen.child);
        return 0;
    }));
    // The first run lets the woken child return while the desktop task stays in its wait. The wake
    // and second run then take the desktop past that wait, so it counts tasks after the child has
    // gone: 1 again, down from 2.
    scheduler.run_until_idle();
    scheduler.wake(first);
    scheduler.run_until_idle();

    EXPECT_EQ(seen.tasks_alone, 1); // the first program: the shell
    EXPECT_EQ(seen.self, first);
    EXPECT_EQ(seen.tasks_with_child, 2);
    EXPECT_EQ(seen.child_self, seen.child);
    EXPECT_NE(seen.child, first);
    EXPECT_TRUE(seen.child_sees_parent);
    EXPECT_FALSE(seen.zero_is_task);
    EXPECT_FALSE(seen.bogus_is_task);
    EXPECT_TRUE(seen.child_alive);
    EXPECT_EQ(seen.tasks_after_child, 1);
    EXPECT_FALSE(seen.child_after_end);
}

// The two words keep their bytes in opposite order. The low word 0x0A03 has the Windows major
// version 3 in its low byte and the minor 10 (0x0A) in its high byte, while the high word 0x0500
// has the DOS major version 5 in its high byte.
TEST(TaskApi, VersionIsWindows310OnDos50) {
    DWORD version = GetVersion();
    EXPECT_EQ(version, 0x05000A03u);
    EXPECT_EQ(LOBYTE(LOWORD(version)), 3);  // Windows major
    EXPECT_EQ(HIBYTE(LOWORD(version)), 10); // minor: not 0, so not Windows 3.0
    EXPECT_EQ(HIBYTE(HIWORD(version)), 5);  // DOS major
}

// The scheduler's hook sets os2_mode before the entry runs, and GetWinFlags reads it from the
// calling task's context. The entry returns at once, so flags is filled when start_ok comes back.
TEST(TaskApi, WinFlagsShowEnhancedModeAndOs2ModeOnlyWhenSet) {
    for (bool os2 : {false, true}) {
        Scheduler scheduler([os2](Task& task) { task.context().os2_mode = os2; });
        DWORD flags = 0;
        start_ok(scheduler, task_spec("prog", [&](Task&) {
            flags = GetWinFlags();
            return 0;
        }));
        // Comparing the masked value with the whole mask demands all four bits; a plain nonzero
        // test would pass with one of them.
        EXPECT_EQ(flags & (WF_PMODE | WF_ENHANCED | WF_CPU386 | WF_80x87),
                  WF_PMODE | WF_ENHANCED | WF_CPU386 | WF_80x87);
        EXPECT_EQ(flags & WF_STANDARD, 0u);
        EXPECT_EQ((flags & WF_OS2) != 0, os2);
    }
}

// Ticks count from the clock's construction, not from the date it was given. The advance before
// the start gives 250, then 250 + 1500 = 1750 and 1750 + 55 = 1805. Each value appears twice
// because GetTickCount and GetCurrentTime must agree.
TEST(TaskApi, TickCountFollowsTheVirtualClock) {
    MachineClock clock(*parse_local_time("1994-03-01 08:00:00"));
    clock.advance(250);
    // The context holds a pointer to the clock, so the clock is declared before the scheduler and
    // outlives it. That matters here because the task is still in its third wait when the test
    // ends.
    Scheduler scheduler([&](Task& task) { task.context().clock = &clock; });
    std::vector<DWORD> ticks;
    HTASK h = start_ok(scheduler, task_spec("timer user", [&](Task&) {
        for (int i = 0; i < 3; ++i) {
            ticks.push_back(GetTickCount());
            ticks.push_back(GetCurrentTime());
            scheduler.wait_until_woken();
        }
        return 0;
    }));
    for (std::uint32_t step : {1500u, 55u}) {
        clock.advance(step);
        scheduler.wake(h);
        scheduler.run_until_idle();
    }
    EXPECT_EQ(ticks, (std::vector<DWORD>{250, 250, 1750, 1750, 1805, 1805}));
}


namespace notices {
// What the end-notice callback heard: the ending task and its data. Only the
// token holder runs, so one record serves.
std::vector<std::pair<HTASK, DWORD>> heard;
// NotifyRegister takes a plain function, which cannot capture, so the record lives at namespace
// scope. GetCurrentTask names the ending task because the notice is delivered on that task, and
// data carries its exit code.
BOOL CALLBACK record(WORD id, DWORD data) {
    if (id == NFY_EXITTASK) heard.emplace_back(GetCurrentTask(), data);
    return FALSE;
}
} // namespace notices

// The owner registers, sees two children end, and later unregisters. The host starts one more task
// while the owner still waits, so the test covers ends before and after the registration is
// dropped.
TEST(TaskApi, AnEndNoticeHearsEachTaskEndOnThatTaskWithItsExitCode) {
    Scheduler scheduler;
    // The record outlives a single test run, so entries from an earlier run are dropped first.
    notices::heard.clear();
    BOOL first = FALSE, second = TRUE, unregistered = FALSE, again = TRUE;
    HTASK a = 0, b = 0;
    const HTASK owner = start_ok(scheduler, task_spec("desktop", [&](Task&) {
        first = NotifyRegister(0, &notices::record, NF_NORMAL);
        second = NotifyRegister(0, &notices::record, NF_NORMAL);
        a = start_ok(scheduler, task_spec("a", [&](Task&) {
            scheduler.wait_until_woken();
            return 3;
        }));
        b = start_ok(scheduler, task_spec("b", [&](Task&) {
            scheduler.wait_until_woken();
            scheduler.wake(a); // a ends after b
            return 7;
        }));
        // Waking b alone is enough to end both: b wakes a and returns 7, then a runs and returns
        // 3. That gives {b, 7} before {a, 3}, although a was created first.
        scheduler.wake(b);
        scheduler.wait_until_woken();
        unregistered = NotifyUnRegister(0);
        again = NotifyUnRegister(0);
        // This task ends after the registration is gone, so its exit code 2 must not show up in
        // the record.
        start_ok(scheduler, task_spec("unheard", [&](Task&) { return 2; }));
        return 0;
    }));
    scheduler.run_until_idle();
    // This is a copy because "later" adds a third entry below, with exit code 1, while the owner
    // is still registered.
    const auto heard_while_registered = notices::heard;
    start_ok(scheduler, task_spec("later", [&](Task&) { return 1; }));
    scheduler.wake(owner);
    scheduler.run_until_idle();

    EXPECT_TRUE(first);
    EXPECT_FALSE(second) << "one registration a task";
    EXPECT_EQ(heard_while_registered, (std::vector<std::pair<HTASK, DWORD>>{{b, 7}, {a, 3}})) << "in the order they ended";
    EXPECT_TRUE(unregistered);
    EXPECT_FALSE(again);
    ASSERT_EQ(notices::heard.size(), 3u) << "the task that ended while the owner still waited, then nothing more";
    EXPECT_EQ(notices::heard.back().second, 1u);
}

} // namespace
} // namespace winsys::kernel
