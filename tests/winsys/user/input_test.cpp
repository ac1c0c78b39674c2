// Mouse and keyboard input through the system input queue, as the screen or
// the driver feeds it: routing by point, capture and focus, double clicks,
// disabled windows, key messages and their characters.
#include "user_test_machine.h"

#include <gmock/gmock.h>

namespace winsys::user::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Capture starts on the press so that the release reaches this window even when the pointer has
// left it. Every message still goes on to app_procedure.
LRESULT CALLBACK dragging_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_LBUTTONDOWN) SetCapture(hwnd);
    if (message == WM_LBUTTONUP) ReleaseCapture();
    return app_procedure(hwnd, message, wparam, lparam);
}

// P: an overlapped window at (100, 100), 300x200, client origin (104, 124);
// C: a child at (10, 10) in P's client area, 50x50.
struct InputScene {
    // The task's lambda captures this, so a scene must stay where it was constructed. P's class
    // asks for double clicks and C's does not, a difference the double-click test relies on.
    UserMachine m;
    HWND p = 0;
    HWND c = 0;
    explicit InputScene(bool os2 = false) {
        m.start(
            "P",
            [this] {
                register_test_class("P", CS_DBLCLKS, dragging_procedure);
                register_test_class("C");
                p = CreateWindow("P", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, 0, 0, 0, nullptr);
                c = CreateWindow("C", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, p, 0, 0, nullptr);
                return run_message_loop();
            },
            os2);
        // The window handles are set inside the task, so it has to run before a test can use them;
        // the trace is then emptied of creation messages.
        m.run();
        trace().clear();
    }
    // Press and release are both queued before the machine runs, so they are handled in one go.
    void click(POINT at) {
        m.ws().input().post_mouse_button(MouseButton::left, true, at);
        m.ws().input().post_mouse_button(MouseButton::left, false, at);
        m.run();
    }
    void key(WORD vk, bool down) {
        m.ws().input().post_key(vk, down);
        m.run();
    }
    std::vector<std::string> mouse() const {
        return trace().only({"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDBLCLK", "WM_MOUSEMOVE",
                             "WM_NCLBUTTONDOWN"});
    }
};

TEST(MouseInput, AClickReachesTheWindowUnderThePointInItsClientCoordinates) {
    InputScene s;
    s.click(POINT{120, 140});
    s.click(POINT{300, 250});
    s.click(POINT{150, 110}); // the caption
    // For C, 120 - 104 - 10 = 6 and 140 - 124 - 10 = 6; for P, 300 - 104 = 196 and 250 - 124 =
    // 126. The caption click at y 110 lies above the client top of 124, so it arrives as a
    // nonclient message; its release is not among the names mouse() asks for.
    EXPECT_THAT(s.mouse(), ElementsAre("C:WM_LBUTTONDOWN 6,6", "C:WM_LBUTTONUP 6,6", "P:WM_LBUTTONDOWN 196,126",
                                       "P:WM_LBUTTONUP 196,126", "P:WM_NCLBUTTONDOWN"));
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 150);
    EXPECT_EQ(cursor.y, 110);
    EXPECT_EQ(WindowFromPoint(POINT{120, 140}), s.c);
}

TEST(MouseInput, ASecondClickInTimeIsADoubleClickOnlyForCsDblclksClasses) {
    InputScene s;
    s.click(POINT{300, 250});
    // One pixel away is still close enough to count as the same spot.
    s.click(POINT{301, 250});
    EXPECT_THAT(s.mouse(), ElementsAre("P:WM_LBUTTONDOWN 196,126", "P:WM_LBUTTONUP 196,126",
                                       "P:WM_LBUTTONDBLCLK 197,126", "P:WM_LBUTTONUP 197,126"));
    trace().clear();
    s.click(POINT{120, 140}); // C has no CS_DBLCLKS
    s.click(POINT{120, 140});
    EXPECT_THAT(trace().only({"WM_LBUTTONDOWN", "WM_LBUTTONDBLCLK"}),
                ElementsAre("C:WM_LBUTTONDOWN 6,6", "C:WM_LBUTTONDOWN 6,6"));
    trace().clear();
    s.click(POINT{300, 250});
    // One millisecond beyond the limit makes the next click a fresh first click. The one after it
    // is in time but ten pixels away, so it is a plain press as well.
    s.m.ws().advance_clock(GetDoubleClickTime() + 1);
    s.click(POINT{300, 250}); // too late
    s.click(POINT{310, 250}); // too far
    EXPECT_THAT(trace().only({"WM_LBUTTONDOWN", "WM_LBUTTONDBLCLK"}),
                ElementsAre("P:WM_LBUTTONDOWN 196,126", "P:WM_LBUTTONDOWN 196,126", "P:WM_LBUTTONDOWN 206,126"));
}

TEST(MouseInput, ADragWithCaptureKeepsTheMessagesOnTheCapturingWindow) {
    InputScene s;
    s.m.ws().input().post_mouse_button(MouseButton::left, true, POINT{300, 250});
    s.m.ws().input().post_mouse_move(POINT{120, 140}); // over the child
    s.m.ws().input().post_mouse_move(POINT{50, 50});   // off the window
    s.m.ws().input().post_mouse_button(MouseButton::left, false, POINT{50, 50});
    s.m.run();
    // The procedure released the capture on the button up, so the next move is routed by position
    // again.
    EXPECT_EQ(GetCapture(), 0);
    s.m.ws().input().post_mouse_move(POINT{120, 140}); // no capture: the child again
    s.m.run();
    // The captured moves are in P's coordinates even over the child: 120 - 104 = 16 and 140 - 124
    // = 16. Off the window they turn negative: 50 - 104 = -54 and 50 - 124 = -74.
    EXPECT_THAT(s.mouse(), ElementsAre("P:WM_LBUTTONDOWN 196,126", "P:WM_MOUSEMOVE 16,16", "P:WM_MOUSEMOVE -54,-74",
                                       "P:WM_LBUTTONUP -54,-74", "C:WM_MOUSEMOVE 6,6"));
}

TEST(MouseInput, DisabledWindowsAndTheirChildrenTakeNoInput) {
    InputScene s;
    // EnableWindow answers whether the window was disabled before the call, hence FALSE here and
    // TRUE when it is enabled again below.
    EXPECT_FALSE(EnableWindow(s.p, FALSE));
    EXPECT_FALSE(IsWindowEnabled(s.p));
    s.click(POINT{300, 250});
    // The child itself was never disabled; its parent's state is enough to block the click.
    s.click(POINT{120, 140});
    s.key('A', true);
    EXPECT_THAT(s.mouse(), IsEmpty());
    // Both kinds are checked because a key pressed while no window has the focus is sent as a
    // system key.
    EXPECT_THAT(trace().only({"WM_KEYDOWN", "WM_SYSKEYDOWN"}), IsEmpty());
    // Still reachable by sends, and back to normal once enabled.
    EXPECT_TRUE(EnableWindow(s.p, TRUE));
    s.click(POINT{300, 250});
    EXPECT_THAT(s.mouse(), ElementsAre("P:WM_LBUTTONDOWN 196,126", "P:WM_LBUTTONUP 196,126"));
}

TEST(KeyboardInput, KeysGoToTheFocusAndTranslateMessageTypesTheirCharacters) {
    InputScene s;
    SetFocus(s.c);
    s.key('A', true);
    s.key('A', false);
    s.key(VK_SHIFT, true);
    s.key('1', true);
    // The high bit of GetKeyState says that the key is down.
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0x8000);
    s.key('1', false);
    s.key(VK_SHIFT, false);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    // Shift (16) yields no character of its own, but it turns key 49, the '1', into '!'.
    EXPECT_THAT(trace().only({"WM_KEYDOWN", "WM_KEYUP", "WM_CHAR"}),
                ElementsAre("C:WM_KEYDOWN 65", "C:WM_CHAR 'a'", "C:WM_KEYUP 65", "C:WM_KEYDOWN 16",
                            "C:WM_KEYDOWN 49", "C:WM_CHAR '!'", "C:WM_KEYUP 49", "C:WM_KEYUP 16"));
}

TEST(KeyboardInput, AltKeysAreSystemKeysAndAltF4ClosesTheWindow) {
    for (bool os2 : {false, true}) {
        InputScene s(os2);
        s.key(VK_MENU, true);
        s.key(VK_F4, true);
        // The window is already closing at this point, so the two releases check that keys without
        // their window do no harm.
        s.key(VK_F4, false);
        s.key(VK_MENU, false);
        EXPECT_FALSE(IsWindow(s.p));
        // OS/2 mode sets low bits that the default procedure masks off.
        std::string close = "P:WM_SYSCOMMAND " + std::to_string(os2 ? (SC_CLOSE | 2) : SC_CLOSE);
        // 18 is Alt and 115 is F4. The parent gets WM_DESTROY before its child.
        EXPECT_THAT(trace().only({"WM_SYSKEYDOWN", "WM_SYSCOMMAND", "WM_CLOSE", "WM_DESTROY"}),
                    ElementsAre("P:WM_SYSKEYDOWN 18", "P:WM_SYSKEYDOWN 115", close, "P:WM_CLOSE", "P:WM_DESTROY",
                                "C:WM_DESTROY"))
            << (os2 ? "OS/2 mode" : "Windows mode");
    }
}

} // namespace
} // namespace winsys::user::testing
