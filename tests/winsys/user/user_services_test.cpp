// The platform's free calls find the menu, message-box and hook services of
// the caller's machine by type, and only while each lives.
#include "tests/winsys/user/user_test_machine.h"
#include "winsys/user/hooks/hook_api.h"
#include "winsys/user/hooks/hook_system.h"
#include "winsys/user/menus/menu_system.h"
#include "winsys/user/msgbox/message_boxes.h"

#include <gtest/gtest.h>

namespace winsys::user::testing {
namespace {

// Hands each call to the next hook and returns its answer, so installing it does not change what
// happens to a key.
LRESULT CALLBACK passing_hook(int code, WPARAM wparam, LPARAM lparam) {
    return CallNextHookEx(0, code, wparam, lparam);
}

TEST(UserServices, TheFreeCallsFindEachServiceOnlyWhileItLives) {
    UserMachine m;
    EXPECT_EQ(menus::current_menu_system(), nullptr);
    EXPECT_EQ(msgbox::current_message_boxes(), nullptr);
    EXPECT_EQ(hooks::current_hook_system(), nullptr);
    // Without a hook system the call must fail with a zero handle rather than crash.
    EXPECT_EQ(SetWindowsHookEx(WH_KEYBOARD, passing_hook, 0, 0), HHOOK{0}) << "no chains to join";
    {
        // Constructing each service on the window system is all it takes for the free calls to
        // find it; no separate registration step follows. The block's end destroys them in reverse
        // order.
        menus::MenuSystem menus(m.ws());
        msgbox::MessageBoxes boxes(m.ws());
        hooks::HookSystem chains(m.ws());
        EXPECT_EQ(menus::current_menu_system(), &menus);
        EXPECT_EQ(msgbox::current_message_boxes(), &boxes);
        EXPECT_EQ(hooks::current_hook_system(), &chains);
        const HHOOK hook = SetWindowsHookEx(WH_KEYBOARD, passing_hook, 0, 0);
        EXPECT_NE(hook, HHOOK{0});
        // Unhooked while the chains still live, so the checks after the block start with nothing
        // installed.
        EXPECT_TRUE(UnhookWindowsHookEx(hook));
    }
    EXPECT_EQ(menus::current_menu_system(), nullptr);
    EXPECT_EQ(msgbox::current_message_boxes(), nullptr);
    EXPECT_EQ(hooks::current_hook_system(), nullptr);
    // Repeats the first attempt to show that a destroyed service is not still reachable.
    EXPECT_EQ(SetWindowsHookEx(WH_KEYBOARD, passing_hook, 0, 0), HHOOK{0}) << "the chains went";
}

} // namespace
} // namespace winsys::user::testing
