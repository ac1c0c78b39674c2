// The menu calls on live menus: building, changing, reading, and the
// menus' lifetime with their windows.
#include "tests/winsys/user/menus/menu_test_machine.h"
#include "winsys/kernel/modules/module_api.h"
#include "winsys/user/menus/menu_api.h"
#include "winsys/user/user_api.h"

#include <gtest/gtest.h>

#include <string>

namespace winsys::user::testing {
namespace {

// The buffer starts zeroed, so a lookup that writes nothing reads back as an empty string. It
// holds 39 characters and the terminator, which is enough for the test menu's texts.
std::string text_of(HMENU menu, UINT item, UINT flags = MF_BYCOMMAND) {
    char buffer[40] = {};
    GetMenuString(menu, item, buffer, sizeof buffer, flags);
    return buffer;
}

class MenuCalls : public ::testing::Test {
  protected:
    MenuMachine m;
};

TEST_F(MenuCalls, LoadsMenusByNameAndNumberAsSeparateLiveMenus) {
    const HMENU a = menus::load_live_menu(m.resources(), "desktopmenu");
    // The resource is stored as "DESKTOPMENU", so the two spellings also check that names match
    // without regard to case.
    const HMENU b = menus::load_live_menu(m.resources(), "DesktopMenu");
    const HMENU numbered = menus::load_live_menu(m.resources(), MAKEINTRESOURCE(7));
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    ASSERT_NE(numbered, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(GetMenuItemCount(a), 3);
    EXPECT_EQ(text_of(a, 0, MF_BYPOSITION), "&File");
    EXPECT_EQ(text_of(a, kOpen), "&Open\tEnter");
    // Id 1 sits inside the &Game popup, not on the bar: a lookup by command descends into popups,
    // while one by position stays on the given level.
    EXPECT_EQ(text_of(numbered, 1), "&New");
    EXPECT_EQ(menus::load_live_menu(m.resources(), "NoSuchMenu"), 0);

    // Changing one copy leaves the other as it was.
    EXPECT_TRUE(DeleteMenu(a, kOpen, MF_BYCOMMAND));
    // 0xFFFF is the answer for an item that isn't there. The deletion was asked of the bar, yet it
    // took the item out of the File popup.
    EXPECT_EQ(GetMenuState(a, kOpen, MF_BYCOMMAND), 0xFFFF);
    EXPECT_NE(GetMenuState(b, kOpen, MF_BYCOMMAND), 0xFFFF);
}

TEST_F(MenuCalls, TheModuleLayersMenuHandleWorksAsALiveMenu) {
    const HMENU loaded = LoadMenu(m.resources(), "DesktopMenu");
    ASSERT_NE(loaded, 0);
    EXPECT_TRUE(IsMenu(loaded));
    EXPECT_EQ(GetMenuItemCount(loaded), 3);
    const HMENU file = GetSubMenu(loaded, 0);
    EXPECT_EQ(GetMenuItemCount(file), 5);
    // The separator takes a position too: Open 0, Delete 1, separator 2, Page Setup 3, Exit 4.
    EXPECT_EQ(GetMenuItemID(file, 4), kExit);
    EXPECT_EQ(GetMenuItemID(file, 3), 0xFFFF); // a popup has no id
}

TEST_F(MenuCalls, ToolsPopupInsertedBeforeTheBarCommandAndItemsChanged) {
    const HMENU bar = menus::load_live_menu(m.resources(), "DesktopMenu");
    const HMENU tools = CreatePopupMenu();
    ASSERT_NE(tools, 0);
    EXPECT_TRUE(AppendMenu(tools, MF_STRING, 1, "&Editor"));
    EXPECT_TRUE(AppendMenu(tools, MF_SEPARATOR, 1154, nullptr));
    EXPECT_TRUE(AppendMenu(tools, MF_STRING, 2, "&Calculator"));
    // kHelp only marks the place: the new item goes in front of it, so Tools gets position 2 and
    // Help moves from 2 to 3. With MF_POPUP the id argument carries the popup's handle.
    EXPECT_TRUE(InsertMenu(bar, kHelp, MF_BYCOMMAND | MF_POPUP, tools, "&Tools"));
    EXPECT_EQ(GetMenuItemCount(bar), 4);
    EXPECT_EQ(text_of(bar, 2, MF_BYPOSITION), "&Tools");
    EXPECT_EQ(GetSubMenu(bar, 2), tools);
    EXPECT_EQ(text_of(bar, 3, MF_BYPOSITION), "&Help (F1)");
    // Items of the Tools popup are found by command from the bar.
    EXPECT_EQ(text_of(bar, 2), "&Calculator");
    // The separator carries its id and can be deleted by it; absent ids are harmless.
    EXPECT_TRUE(DeleteMenu(bar, 1154, MF_BYCOMMAND));
    // The deletion was made through the bar, but the separator was in the Tools popup, so that is
    // where the count drops from 3 to 2.
    EXPECT_EQ(GetMenuItemCount(tools), 2);
    EXPECT_FALSE(DeleteMenu(bar, 1150, MF_BYCOMMAND));
    EXPECT_FALSE(DeleteMenu(bar, 1154, MF_BYCOMMAND));
    // An insertion by command needs its reference item; without one nothing is added.
    EXPECT_FALSE(InsertMenu(bar, 4242, MF_BYCOMMAND, 9, "nowhere"));

    // By position, -1 is the end.
    EXPECT_TRUE(InsertMenu(tools, 0xFFFF, MF_BYPOSITION, 3, "&Last"));
    // Editor and Calculator hold positions 0 and 1 after the deletion, so an item added at the end
    // lands at 2.
    EXPECT_EQ(GetMenuItemID(tools, 2), 3);
    // Found from the bar, item 3 changes both its id and its text. The next two checks look it up
    // under the new id 4 and expect the old id to be gone.
    EXPECT_TRUE(ModifyMenu(bar, 3, MF_BYCOMMAND | MF_STRING, 4, "&Renamed"));
    EXPECT_EQ(text_of(tools, 4), "&Renamed");
    EXPECT_EQ(GetMenuState(tools, 3, MF_BYCOMMAND), 0xFFFF);
}

TEST_F(MenuCalls, EnableCheckAndStateReportThePreviousState) {
    const HMENU bar = menus::load_live_menu(m.resources(), "DesktopMenu");
    // Each call returns the state it replaces, so the expected values trail the requested ones by
    // one step: enabled, grayed, disabled.
    EXPECT_EQ(EnableMenuItem(bar, kDelete, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(bar, kDelete, MF_BYCOMMAND | MF_DISABLED), MF_GRAYED);
    EXPECT_EQ(GetMenuState(bar, kDelete, MF_BYCOMMAND), MF_DISABLED);
    EXPECT_EQ(EnableMenuItem(bar, kDelete, MF_BYCOMMAND | MF_ENABLED), MF_DISABLED);
    EXPECT_EQ(EnableMenuItem(bar, 4242, MF_BYCOMMAND | MF_GRAYED), -1); // missing: left alone

    EXPECT_NE(GetMenuState(bar, kSmall, MF_BYCOMMAND), 0u); // "already checked"
    // Small icons is the one item whose template has MF_CHECKED, so the first uncheck must report
    // it as checked.
    EXPECT_EQ(CheckMenuItem(bar, kSmall, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(bar, kSmall, MF_BYCOMMAND), 0u);
    EXPECT_EQ(CheckMenuItem(bar, kLarge, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(GetMenuState(bar, kLarge, MF_BYCOMMAND), MF_CHECKED);
    // A popup's state has its item count in the high byte.
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | (5 << 8)));
}

TEST_F(MenuCalls, RemoveKeepsThePopupDeleteDestroysIt) {
    const HMENU bar = menus::load_live_menu(m.resources(), "DesktopMenu");
    const HMENU file = GetSubMenu(bar, 0);
    const HMENU view = GetSubMenu(bar, 1);
    EXPECT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(file));
    // Position 0 again, because View moved up when File was removed.
    EXPECT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(view));
    // A removed popup no longer goes with the bar, so the test destroys it itself. After that the
    // handle is dead: a second destroy fails and the count is -1.
    EXPECT_TRUE(DestroyMenu(file));
    EXPECT_FALSE(IsMenu(file));
    EXPECT_FALSE(DestroyMenu(file));
    EXPECT_EQ(GetMenuItemCount(file), -1);
}

TEST_F(MenuCalls, AMenuGoesWithItsWindowUnlessDetached) {
    // The handles live outside the task so that they can be checked once both windows are gone.
    HMENU kept = 0, gone = 0, system = 0;
    m.start("app", [&] {
        kept = menus::load_live_menu(m.resources(), "DesktopMenu");
        gone = menus::load_live_menu(m.resources(), "DesktopMenu");
        HWND a = create_app_window("A", kept);
        HWND b = create_app_window("B", gone);
        system = GetSystemMenu(b, FALSE);
        EXPECT_EQ(GetMenu(a), kept);
        // Detaching has to come before DestroyWindow, since a menu still attached is destroyed
        // with its window. That is the only difference between the two windows' menus.
        SetMenu(a, 0);
        DestroyWindow(a);
        DestroyWindow(b);
        return 0;
    });
    EXPECT_TRUE(IsMenu(kept));
    EXPECT_FALSE(IsMenu(gone));
    EXPECT_FALSE(IsMenu(system));
}

TEST_F(MenuCalls, SystemMenuHasTheSystemCommandsAndRevertsToTheDefault) {
    m.start("app", [&] {
        HWND w = create_app_window("A", 0);
        const HMENU sys = GetSystemMenu(w, FALSE);
        EXPECT_EQ(GetSystemMenu(w, FALSE), sys);
        EXPECT_EQ(GetMenuItemCount(sys), 7);
        // The 0 at index 5 is the separator between Maximize and Close.
        const WPARAM expected[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(GetMenuItemID(sys, i), expected[i]) << i;
        EXPECT_EQ(text_of(sys, SC_CLOSE), "&Close\tAlt+F4");
        // Size is grayed only to leave a change that the revert below must undo.
        EXPECT_EQ(EnableMenuItem(sys, SC_SIZE, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
        // Reverting returns no handle and destroys the changed menu, so a program must ask again
        // with FALSE. The fresh menu has Size enabled.
        EXPECT_EQ(GetSystemMenu(w, TRUE), 0);
        EXPECT_FALSE(IsMenu(sys));
        EXPECT_EQ(GetMenuState(GetSystemMenu(w, FALSE), SC_SIZE, MF_BYCOMMAND), MF_ENABLED);
        DestroyWindow(w);
        return 0;
    });
}

TEST_F(MenuCalls, SystemCommandsCarryTheirLowBitsInOs2Mode) {
    m.start("app", [&] {
        // The mode belongs to the task's context and is set before the system menu is first asked
        // for, so that the menu is built under it.
        kernel::current_context().os2_mode = true;
        HWND w = create_app_window("A", 0);
        const HMENU sys = GetSystemMenu(w, FALSE);
        EXPECT_NE(GetMenuItemID(sys, 6), SC_CLOSE);
        // Masking with 0xFFF0 drops the low four bits, which leaves 0xF060 for Close whatever
        // those bits hold.
        EXPECT_EQ(GetMenuItemID(sys, 6) & 0xFFF0, SC_CLOSE);
        DestroyWindow(w);
        return 0;
    });
}

} // namespace
} // namespace winsys::user::testing
