// ExitWindows: every top-level window is asked; one refusal keeps the
// session; when all agree they hear WM_ENDSESSION and every task ends.
#include "user_test_machine.h"

#include <gmock/gmock.h>

namespace winsys::user::testing {
namespace {

using ::testing::ElementsAre;

// Shared by the procedure and the test: the quitter task clears it between its two ExitWindows
// calls, and the test sets it first so that an earlier run cannot leave it cleared.
bool refuse_end = true;

LRESULT CALLBACK stubborn_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Recorded here because this branch returns without reaching app_procedure. An answer of 0
    // refuses the end of the session.
    if (message == WM_QUERYENDSESSION) {
        trace().record(hwnd, message, wparam, lparam);
        return refuse_end ? 0 : 1;
    }
    return app_procedure(hwnd, message, wparam, lparam);
}

TEST(SessionEnd, OneRefusalKeepsTheSessionAndAgreementEndsEveryTask) {
    UserMachine m;
    refuse_end = true;
    m.start("Stubborn", [] {
        register_test_class("Stubborn", 0, stubborn_procedure);
        CreateWindow("Stubborn", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 0, nullptr);
        return run_message_loop();
    });
    BOOL first = TRUE, second = FALSE;
    HTASK quitter = m.start("Quitter", [&] {
        register_test_class("Quitter", 0, app_procedure);
        CreateWindow("Quitter", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 0, nullptr);
        first = ExitWindows(0, 0);
        refuse_end = false;
        // The call must return to its caller before the tasks end, or second would keep its
        // initial FALSE.
        second = ExitWindows(0, 0);
        trace().note("back in the loop");
        return run_message_loop();
    });
    m.run();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    // In the first round the window that had agreed is told with 0 that the session goes on, while
    // the one that refused hears nothing. In the second round both agree and both get 1.
    EXPECT_THAT(trace().only({"WM_QUERYENDSESSION", "WM_ENDSESSION"}),
                ElementsAre("Quitter:WM_QUERYENDSESSION", "Stubborn:WM_QUERYENDSESSION", "Quitter:WM_ENDSESSION 0",
                            "Quitter:WM_QUERYENDSESSION", "Stubborn:WM_QUERYENDSESSION", "Quitter:WM_ENDSESSION 1",
                            "Stubborn:WM_ENDSESSION 1"));
    EXPECT_TRUE(m.scheduler().session_ending());
    // The stubborn task never called ExitWindows, yet it has ended as well.
    EXPECT_EQ(m.scheduler().task_count(), 0u);
    EXPECT_EQ(m.scheduler().exit_code(quitter), 0);
}

} // namespace
} // namespace winsys::user::testing
