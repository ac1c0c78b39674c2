// Activation across tasks, minimizing and restoring, Z-order and FindWindow.
#include "user_test_machine.h"

#include <gmock/gmock.h>

namespace winsys::user::testing {
namespace {

using ::testing::ElementsAre;

// Body of one test task. The class name doubles as the window title, and x keeps two such windows
// apart: A spans 0 to 300 and B 400 to 700, so a click at 100,100 can only hit A.
int window_program(const char* cls, int x) {
    register_test_class(cls);
    WNDCLASS wc{};
    GetClassInfo(0, cls, &wc);
    HWND h = CreateWindow(cls, cls, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, 0, 300, 200, 0, 0, 0, nullptr);
    (void)h;
    return run_message_loop();
}

TEST(Activation, WmActivateNamesTheWindowOnTheOtherSideAcrossTasks) {
    UserMachine m;
    m.start("A", [] { return window_program("A", 0); });
    // Drops what A recorded while it was activated at creation, so that the list below begins with
    // the hand-over to B.
    trace().clear();
    m.start("B", [] { return window_program("B", 400); });
    m.run();
    const std::vector<std::string> kinds = {"WM_ACTIVATE", "WM_ACTIVATEAPP", "WM_NCACTIVATE"};
    // The window losing the activation hears everything before the one gaining it. The last name
    // in a WM_ACTIVATE line is the window on the other side, which here belongs to the other task.
    EXPECT_THAT(trace().only(kinds), ElementsAre("A:WM_NCACTIVATE 0", "A:WM_ACTIVATE 0 B", "A:WM_ACTIVATEAPP 0",
                                                 "B:WM_ACTIVATEAPP 1", "B:WM_NCACTIVATE 1", "B:WM_ACTIVATE 1 A"));
    trace().clear();
    // A click on A's client area gives it the activation back.
    m.ws().input().post_mouse_button(MouseButton::left, true, POINT{100, 100});
    m.ws().input().post_mouse_button(MouseButton::left, false, POINT{100, 100});
    m.run();
    EXPECT_EQ(GetActiveWindow(), FindWindow("A", nullptr));
    EXPECT_EQ(GetFocus(), FindWindow("A", nullptr));
    // The same order with the roles swapped, except that A gets 2 (activated by a mouse click)
    // where B got 1 when it was created.
    EXPECT_THAT(trace().only(kinds), ElementsAre("B:WM_NCACTIVATE 0", "B:WM_ACTIVATE 0 A", "B:WM_ACTIVATEAPP 0",
                                                 "A:WM_ACTIVATEAPP 1", "A:WM_NCACTIVATE 1", "A:WM_ACTIVATE 2 B"));
    // Top of the Z-order now.
    EXPECT_EQ(GetWindow(FindWindow("B", nullptr), GW_HWNDFIRST), FindWindow("A", nullptr));
}

// Stays iconic the first time it is asked to open.
int open_requests = 0;
// Records WM_QUERYOPEN itself because it answers without passing the message on to app_procedure.
// The first request counts to 1 and answers 0, which refuses; the second counts to 2 and answers
// 1, which allows the opening.
LRESULT CALLBACK reluctant_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_QUERYOPEN) {
        trace().record(hwnd, message, wparam, lparam);
        return ++open_requests > 1;
    }
    return app_procedure(hwnd, message, wparam, lparam);
}

TEST(Activation, MinimizeAndRestoreThroughTheSystemCommands) {
    UserMachine m;
    // The counter is global, so a repeated run in the same process would otherwise start with the
    // refusal already used up.
    open_requests = 0;
    m.start("A", [] {
        register_test_class("A", 0, reluctant_procedure);
        CreateWindow("A", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 60, 300, 200, 0, 0, 0, nullptr);
        return run_message_loop();
    });
    HWND a = FindWindow("A", nullptr);
    RECT before;
    GetWindowRect(a, &before);
    trace().clear();
    // Posted, not sent: nothing happens until run lets the task's message loop fetch it.
    PostMessage(a, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    m.run();
    EXPECT_TRUE(IsIconic(a));
    EXPECT_TRUE(IsWindowVisible(a));
    RECT icon;
    GetWindowRect(a, &icon);
    EXPECT_EQ(icon.right - icon.left, 32);
    EXPECT_EQ(GetFocus(), 0);
    PostMessage(a, WM_SYSCOMMAND, SC_RESTORE, 0);
    m.run();
    EXPECT_TRUE(IsIconic(a)) << "WM_QUERYOPEN said no";
    PostMessage(a, WM_SYSCOMMAND, SC_RESTORE, 0);
    m.run();
    EXPECT_FALSE(IsIconic(a));
    RECT after;
    GetWindowRect(a, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.bottom, before.bottom);
    PostMessage(a, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    m.run();
    EXPECT_TRUE(IsZoomed(a));
    // The first number is the kind of size change: 1 minimized, 0 restored, 2 maximized. The
    // refused restore leaves a WM_QUERYOPEN with no WM_SIZE after it, and maximizing from the
    // normal state asks no question. The 300x200 window reports 292x172 because WM_SIZE carries
    // the client area.
    EXPECT_THAT(trace().only({"WM_SIZE", "WM_QUERYOPEN"}),
                ElementsAre("A:WM_SIZE 1 32x32", "A:WM_QUERYOPEN", "A:WM_QUERYOPEN", "A:WM_SIZE 0 292x172",
                            "A:WM_SIZE 2 1024x748"));
}

TEST(Activation, ShowCommandsSetVisibilityStateAndActivation) {
    UserMachine m;
    register_test_class("W");
    HWND a = CreateWindow("W", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, 0, nullptr);
    HWND b = CreateWindow("W", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, 0, nullptr);
    struct Case {
        UINT command;
        bool visible, iconic, zoomed, a_active;
    };
    // The rows run in this order on one window, so each starts from the state the row before left.
    // SW_SHOWNOACTIVATE expects a to be active because SW_SHOWMAXIMIZED has just activated it and
    // the command leaves that alone.
    const Case cases[] = {
        {SW_SHOWNORMAL, true, false, false, true},   {SW_HIDE, false, false, false, false},
        {SW_SHOWNA, true, false, false, false},      {SW_SHOW, true, false, false, true},
        {SW_SHOWMINNOACTIVE, true, true, false, false}, {SW_RESTORE, true, false, false, true},
        {SW_SHOWMAXIMIZED, true, false, true, true}, {SW_SHOWNOACTIVATE, true, false, false, true},
        {SW_MINIMIZE, true, true, false, false},     {SW_SHOWMINIMIZED, true, true, false, true},
    };
    ShowWindow(b, SW_SHOWNORMAL);
    for (const Case& c : cases) {
        // When a row expects a to be inactive, b takes the activation first. The check then shows
        // that the command did not activate a.
        if (!c.a_active && GetActiveWindow() == a) SetActiveWindow(b);
        ShowWindow(a, static_cast<int>(c.command));
        EXPECT_EQ(IsWindowVisible(a) != 0, c.visible) << "SW_ " << c.command;
        EXPECT_EQ(IsIconic(a) != 0, c.iconic) << "SW_ " << c.command;
        EXPECT_EQ(IsZoomed(a) != 0, c.zoomed) << "SW_ " << c.command;
        EXPECT_EQ(GetActiveWindow() == a, c.a_active) << "SW_ " << c.command;
    }
}

TEST(WindowOrder, FindWindowByClassOrTitleAndTheZOrder) {
    UserMachine m;
    register_test_class("KESTRAND DESKTOP");
    register_test_class("kestsrch");
    HWND desk = CreateWindow("KESTRAND DESKTOP", "Desk", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 0, nullptr);
    HWND search = CreateWindow("kestsrch", "Search", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, desk, 0, 0, nullptr);
    HWND hidden = CreateWindow("kestsrch", "", WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
    EXPECT_EQ(FindWindow("kestrand desktop", nullptr), desk);
    EXPECT_EQ(FindWindow("KestSrch", "search"), search);
    EXPECT_EQ(FindWindow(nullptr, "Desk"), desk);
    // Both search and hidden have this class, so the match depends on the search going from the
    // top of the Z-order down. None of the three windows is visible, which does not keep them from
    // being found.
    EXPECT_EQ(FindWindow("kestsrch", nullptr), hidden) << "the newest is on top";
    EXPECT_EQ(FindWindow("nobody", nullptr), 0);
    EXPECT_EQ(GetWindow(desk, GW_HWNDFIRST), hidden);
    EXPECT_EQ(GetWindow(hidden, GW_HWNDNEXT), search);
    EXPECT_EQ(GetWindow(search, GW_HWNDNEXT), desk);
    EXPECT_EQ(GetWindow(desk, GW_HWNDNEXT), 0);
    // The flags make the zero position and size ignored, so only the Z-order changes. desk goes
    // above even search, which it owns.
    SetWindowPos(desk, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetWindow(search, GW_HWNDFIRST), desk);
    SetWindowPos(desk, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetWindow(search, GW_HWNDLAST), desk);
    char name[40];
    // The count leaves out the terminating null.
    EXPECT_EQ(GetClassName(search, name, sizeof name), 8);
    EXPECT_STREQ(name, "kestsrch");
}

} // namespace
} // namespace winsys::user::testing
