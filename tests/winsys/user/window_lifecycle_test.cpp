// Creating and destroying windows: the message order, failures during
// creation, stale handles, owners and parents.
#include "user_test_machine.h"

#include <gmock/gmock.h>

namespace winsys::user::testing {
namespace {

using ::testing::ElementsAre;

// Runs the creation inside a task and compares the full trace, from the first size query to the
// focus message. The program never waits, so it has finished by the time start returns and seen is
// filled.
TEST(WindowLifecycle, CreateWindowSendsThePlatformOrderAndActivatesAVisibleWindow) {
    UserMachine m;
    std::vector<std::string> seen;
    m.start("A", [&] {
        register_test_class("A");
        HWND a = CreateWindow("A", "Alpha", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 20, 300, 200, 0, 0, 0, nullptr);
        // Copied at once, so messages caused later in the program do not join the list.
        seen = trace().lines();
        EXPECT_EQ(GetActiveWindow(), a);
        EXPECT_EQ(GetFocus(), a);
        RECT client;
        GetClientRect(a, &client);
        // Thick frame 4, caption 20.
        EXPECT_EQ(client.right, 300 - 8);
        // The frame takes 4 on each side, so the width is 300 - 8 = 292 and the height 200 - 8 -
        // 20 = 172, the same 292x172 that WM_SIZE reports below.
        EXPECT_EQ(client.bottom, 200 - 8 - 20);
        return 0;
    });
    // The trailing zeros in WM_ACTIVATE and WM_SETFOCUS mean that no other window was active or
    // had the focus before.
    EXPECT_THAT(seen, ElementsAre("A:WM_GETMINMAXINFO", "A:WM_NCCREATE", "A:WM_NCCALCSIZE", "A:WM_CREATE",
                                  "A:WM_SIZE 0 292x172", "A:WM_MOVE", "A:WM_SHOWWINDOW 1",
                                  "A:WM_WINDOWPOSCHANGING", "A:WM_WINDOWPOSCHANGED", "A:WM_ACTIVATEAPP 1",
                                  "A:WM_NCACTIVATE 1", "A:WM_ACTIVATE 1 0", "A:WM_SETFOCUS 0"));
}

// Checks two opposite orders: WM_DESTROY reaches the parent before the child, WM_NCDESTROY the
// child before the parent.
TEST(WindowLifecycle, DestroyWindowHidesDeactivatesThenDestroysParentBeforeChildren) {
    UserMachine m;
    std::vector<std::string> seen;
    m.start("A", [&] {
        register_test_class("A");
        register_test_class("C");
        HWND a = CreateWindow("A", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0, nullptr);
        HWND c = CreateWindow("C", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, a, 0, 0, nullptr);
        // With the focus on the child, WM_KILLFOCUS must go to C although A is the window being
        // destroyed.
        SetFocus(c);
        // Drops the creation messages, so the list starts with DestroyWindow.
        trace().clear();
        EXPECT_TRUE(DestroyWindow(a));
        seen = trace().lines();
        EXPECT_FALSE(IsWindow(a));
        EXPECT_FALSE(IsWindow(c));
        EXPECT_EQ(GetActiveWindow(), 0);
        EXPECT_EQ(GetFocus(), 0);
        return 0;
    });
    // The position pair comes from hiding the window. Deactivation and loss of focus follow, and
    // all of it happens before the first WM_DESTROY.
    EXPECT_THAT(seen, ElementsAre("A:WM_WINDOWPOSCHANGING", "A:WM_WINDOWPOSCHANGED", "A:WM_NCACTIVATE 0",
                                  "A:WM_ACTIVATE 0 0", "A:WM_ACTIVATEAPP 0", "C:WM_KILLFOCUS 0",
                                  "A:WM_DESTROY", "C:WM_DESTROY", "C:WM_NCDESTROY", "A:WM_NCDESTROY"));
}

// A procedure that checks the window is still whole while it hears WM_DESTROY.
LRESULT CALLBACK checks_itself_on_destroy(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY) {
        // Writes a note in place of the usual record, so this class shows up as "valid=1
        // parent=Main" and not as a WM_DESTROY line. For an owned popup GetParent gives the owner.
        trace().note(std::string("valid=") + (IsWindow(hwnd) ? "1" : "0") + " parent=" +
                     class_of(GetParent(hwnd)));
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

// Destroying the owner must take the owned window along, and first. At that moment the owned
// window's handle and its link to the owner must still work.
TEST(WindowLifecycle, AWindowIsStillValidWithItsOwnerDuringWmDestroyAndOwnedWindowsGoFirst) {
    UserMachine m;
    m.start("A", [&] {
        register_test_class("Main");
        register_test_class("Owned", 0, checks_itself_on_destroy);
        HWND main = CreateWindow("Main", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, 0, nullptr);
        HWND owned = CreateWindow("Owned", "", WS_POPUP | WS_CAPTION, 0, 0, 100, 100, main, 0, 0, nullptr);
        trace().clear();
        DestroyWindow(main);
        EXPECT_FALSE(IsWindow(owned));
        return 0;
    });
    std::vector<std::string> lines = trace().lines();
    // Keeps WM_DESTROY lines and notes. "WM_NCDESTROY" does not contain "WM_DESTROY", so it is
    // left out, and rfind with position 0 matches only at the start of a line.
    std::vector<std::string> destroys;
    for (const auto& l : lines)
        if (l.find("WM_DESTROY") != std::string::npos || l.rfind("valid=", 0) == 0) destroys.push_back(l);
    EXPECT_THAT(destroys, ElementsAre("valid=1 parent=Main", "Main:WM_DESTROY"));
}

LRESULT CALLBACK refuses_nccreate(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    trace().record(hwnd, message, wparam, lparam);
    // FALSE from WM_NCCREATE refuses the window before WM_CREATE is sent.
    if (message == WM_NCCREATE) return FALSE;
    return DefWindowProc(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK refuses_create(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    trace().record(hwnd, message, wparam, lparam);
    // -1 from WM_CREATE refuses a window that has already passed WM_NCCREATE, so more has to be
    // undone.
    if (message == WM_CREATE) return -1;
    return DefWindowProc(hwnd, message, wparam, lparam);
}

// How far creation got decides the cleanup: a refusal at WM_NCCREATE brings only WM_NCDESTROY, one
// at WM_CREATE brings WM_DESTROY and then WM_NCDESTROY. The calls run on the test thread, under
// the machine's host context, without a task.
TEST(WindowLifecycle, RefusedCreationReturnsNoWindowAndCleansUp) {
    UserMachine m;
    register_test_class("NoNc", 0, refuses_nccreate);
    register_test_class("NoCreate", 0, refuses_create);
    EXPECT_EQ(CreateWindow("NoNc", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
    EXPECT_THAT(trace().lines(), ElementsAre("NoNc:WM_NCCREATE", "NoNc:WM_NCDESTROY"));
    trace().clear();
    EXPECT_EQ(CreateWindow("NoCreate", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
    // Filtered, because other messages sent during creation do not matter here.
    EXPECT_THAT(trace().only({"WM_CREATE", "WM_DESTROY", "WM_NCDESTROY"}),
                ElementsAre("NoCreate:WM_CREATE", "NoCreate:WM_DESTROY", "NoCreate:WM_NCDESTROY"));
    // The classes have no windows left, so they can go.
    EXPECT_TRUE(UnregisterClass("NoNc", 0));
    EXPECT_TRUE(UnregisterClass("NoCreate", 0));
    // Unknown class, a child without a parent, a stale parent.
    EXPECT_EQ(CreateWindow("Nobody", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
    register_test_class("Kid");
    EXPECT_EQ(CreateWindow("Kid", "", WS_CHILD, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(CreateWindow("Kid", "", WS_CHILD, 0, 0, 10, 10, 0x7777, 0, 0, nullptr), 0);
}

// Each of the 50 rounds compares the new handle with all earlier ones, then destroys it and checks
// that the API treats it as no window.
TEST(WindowLifecycle, StaleHandlesStayInvalidAndAreNotHandedOutAgainAtOnce) {
    UserMachine m;
    register_test_class("W");
    std::vector<HWND> seen;
    for (int i = 0; i < 50; ++i) {
        HWND h = CreateWindow("W", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
        // Stops the test here, since the checks below would say nothing about a handle of 0.
        ASSERT_NE(h, 0);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), h), 0) << "handle reused at once";
        seen.push_back(h);
        DestroyWindow(h);
        EXPECT_FALSE(IsWindow(h));
        EXPECT_FALSE(IsWindowVisible(h));
        EXPECT_FALSE(IsIconic(h));
        EXPECT_EQ(GetParent(h), 0);
        // Sending to a dead handle yields 0 and posting reports FALSE, so neither call finds a
        // window.
        EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0);
        EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
    }
}

// GetParent answers with two different relations, so GetWindow and IsChild are used to tell them
// apart.
TEST(WindowLifecycle, GetParentGivesTheParentOfAChildAndTheOwnerOfAnOwnedPopup) {
    UserMachine m;
    register_test_class("W");
    HWND main = CreateWindow("W", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, 0, nullptr);
    HWND child = CreateWindow("W", "", WS_CHILD, 0, 0, 10, 10, main, 0, 0, nullptr);
    // Owner given through a child: the owner is its top-level window.
    HWND popup = CreateWindow("W", "", WS_POPUP | WS_CAPTION, 0, 0, 10, 10, child, 0, 0, nullptr);
    EXPECT_EQ(GetParent(child), main);
    EXPECT_EQ(GetParent(popup), main);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), main);
    EXPECT_EQ(GetParent(main), 0);
    EXPECT_EQ(GetWindow(main, GW_CHILD), child);
    EXPECT_TRUE(IsChild(main, child));
    // Ownership is not parenthood: the popup belongs to main, yet it is not among its children.
    EXPECT_FALSE(IsChild(main, popup));
}

} // namespace
} // namespace winsys::user::testing
