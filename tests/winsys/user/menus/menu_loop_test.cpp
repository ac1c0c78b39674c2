// Menus as a user works them: the mouse on the bar and in popups, Alt, F10
// and mnemonics, arrows, Enter and Esc, accelerators, and the system menu.
#include "tests/winsys/user/menus/menu_test_machine.h"
#include "winsys/display/screenshot.h"
#include "winsys/gdi/gdi_api.h"
#include "winsys/kernel/modules/module_api.h"
#include "winsys/user/menus/menu_api.h"
#include "winsys/user/menus/menu_driver.h"
#include "winsys/user/menus/menu_tracker.h"
#include "winsys/user/user_api.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace winsys::user::testing {
namespace {


class MenuLoop : public ::testing::Test {
  protected:
    // The "Main" window with the desktop menu; its loop translates the accelerators.
    void start_app(DWORD style = 0) {
        m.start("app", [this, style] {
            bar = menus::load_live_menu(m.resources(), "DesktopMenu");
            main = create_app_window("Main", bar, style);
            const HACCEL keys = LoadAccelerators(m.resources(), "Accelerators");
            MSG msg;
            while (GetMessage(&msg, 0, 0, 0)) {
                if (TranslateAccelerator(main, keys, &msg)) continue;
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            return 0;
        });
        journal().clear();
    }
    RECT bar_item(int i) { return m.menus().bar_items(main).at(static_cast<std::size_t>(i)); }
    // The screen rectangle of item `i` of the open popup `popup`.
    RECT popup_item(HWND popup, int i) {
        const menus::OpenPopup* p = m.menus().tracker()->popup_of(popup);
        return offset(p->layout.items.at(static_cast<std::size_t>(i)), p->origin.x + 1, p->origin.y + 1);
    }

    MenuMachine m;
    HMENU bar = 0;
    HWND main = 0;
};

TEST_F(MenuLoop, CommandByMouse) {
    start_app();
    m.click(centre(bar_item(0)));
    ASSERT_EQ(m.popups().size(), 1u);
    EXPECT_TRUE(m.menus().tracking());
    const HMENU file = GetSubMenu(bar, 0);
    EXPECT_EQ(journal_lines("Main INITMENU "), std::vector<std::string>{"Main INITMENU " + std::to_string(bar)});
    EXPECT_EQ(journal_lines("Main INITMENUPOPUP"),
              std::vector<std::string>{"Main INITMENUPOPUP " + std::to_string(file) + " 0"});
    // The popup hangs under its bar item.
    EXPECT_EQ(m.rect(m.popups()[0]).left, bar_item(0).left);
    EXPECT_EQ(m.rect(m.popups()[0]).top, bar_item(0).bottom);

    m.click(centre(popup_item(m.popups()[0], 0)));
    EXPECT_TRUE(m.popups().empty());
    EXPECT_FALSE(m.menus().tracking());
    EXPECT_EQ(journal_lines("Main COMMAND"), std::vector<std::string>{"Main COMMAND 100 0"});
    EXPECT_EQ(journal().at(journal().size() - 2), "Main MENUSELECT 0 ffff 0"); // closed before the command
}

TEST_F(MenuLoop, MenuSelectFlagsOnEveryHighlightChange) {
    start_app();
    EnableMenuItem(bar, kDelete, MF_BYCOMMAND | MF_GRAYED);
    m.click(centre(bar_item(0)));
    const HMENU file = GetSubMenu(bar, 0);
    const HWND popup = m.popups().at(0);
    m.ws().input().post_mouse_move(centre(popup_item(popup, 1))); // Delete, grayed
    m.run();
    m.ws().input().post_mouse_move(centre(popup_item(popup, 3))); // Page Setup, a popup
    m.run();
    const std::string f = std::to_string(file);
    EXPECT_EQ(journal_lines("Main MENUSELECT"),
              (std::vector<std::string>{
                  "Main MENUSELECT " + std::to_string(file) + " 8090 " + std::to_string(bar), // MF_POPUP|MF_HILITE|mouse
                  "Main MENUSELECT 1104 8081 " + f,                                       // grayed and highlighted
                  "Main MENUSELECT " + std::to_string(GetSubMenu(file, 3)) + " 8090 " + f,
              }));
    EXPECT_EQ(m.popups().size(), 2u); // the cascade opened
    // A click on the grayed item chooses nothing; a click elsewhere closes.
    m.click(centre(popup_item(popup, 1)));
    EXPECT_TRUE(m.menus().tracking());
    m.click(POINT{1000, 700});
    EXPECT_FALSE(m.menus().tracking());
    EXPECT_TRUE(journal_lines("Main COMMAND").empty());
}

TEST_F(MenuLoop, CommandByMnemonicAndByArrows) {
    start_app();
    m.chord(VK_MENU, 'F');
    EXPECT_EQ(m.popups().size(), 1u);
    m.key('X'); // E&xit
    EXPECT_EQ(journal_lines("Main COMMAND"), std::vector<std::string>{"Main COMMAND 105 0"});

    // Alt alone highlights the bar; Right, Down, Enter picks the View menu's first item.
    journal().clear();
    m.key(VK_MENU);
    EXPECT_TRUE(m.menus().tracking());
    EXPECT_TRUE(m.popups().empty());
    m.key(VK_RIGHT);
    m.key(VK_DOWN);
    ASSERT_EQ(m.popups().size(), 1u);
    m.key(VK_DOWN);
    m.key(VK_RETURN);
    EXPECT_EQ(journal_lines("Main COMMAND"), std::vector<std::string>{"Main COMMAND 301 0"});
}

TEST_F(MenuLoop, EscapeClosesLevelByLevelAndTheBarCommandSendsAtOnce) {
    start_app();
    m.key(VK_F10);
    m.key(VK_RETURN);
    m.key(VK_UP); // wraps to Exit, past the separator the other way
    ASSERT_EQ(m.popups().size(), 1u);
    m.key(VK_ESCAPE);
    EXPECT_TRUE(m.popups().empty());
    EXPECT_TRUE(m.menus().tracking());
    m.key(VK_ESCAPE);
    EXPECT_FALSE(m.menus().tracking());
    EXPECT_TRUE(journal_lines("Main COMMAND").empty());

    m.chord(VK_MENU, 'H'); // &Help (F1) is a command on the bar itself
    EXPECT_EQ(journal_lines("Main COMMAND"), std::vector<std::string>{"Main COMMAND 1152 0"});
    EXPECT_FALSE(m.menus().tracking());
    m.click(centre(bar_item(2)));
    EXPECT_EQ(journal_lines("Main COMMAND").size(), 2u);
}

TEST_F(MenuLoop, AcceleratorsGoToTheGivenWindowAndObeyTheItemState) {
    start_app();
    HWND other = 0;
    m.start("other", [&] {
        other = create_app_window("Other", 0);
        return message_loop();
    });
    // The other task's window is active; the keys still reach the app only
    // when its window is active and takes them.
    SetActiveWindow(main);
    m.run();
    journal().clear();
    const struct {
        WORD modifier;
        WORD vk;
        const char* line;
    } cases[] = {
        {0, VK_DELETE, "Main COMMAND 1104 10000"},
        {0, VK_INSERT, "Main COMMAND 1100 10000"},
        {0, VK_F5, "Main COMMAND 1106 10000"},
        {VK_SHIFT, VK_F5, "Main COMMAND 1117 10000"},
        {VK_CONTROL, 'S', "Main COMMAND 1302 10000"},
    };
    for (const auto& c : cases) {
        journal().clear();
        if (c.modifier != 0) m.chord(c.modifier, c.vk);
        else m.key(c.vk);
        EXPECT_EQ(journal_lines("Main COMMAND"), std::vector<std::string>{c.line}) << c.line;
        EXPECT_TRUE(journal_lines("Main KEYDOWN " + std::to_string(c.vk)).empty()) << "translated keys are not dispatched";
    }
    journal().clear();
    m.key(VK_F6); // in no table
    EXPECT_TRUE(journal_lines("Main COMMAND").empty());
    EXPECT_EQ(journal_lines("Main KEYDOWN"), std::vector<std::string>{"Main KEYDOWN 117"});

    // Grayed: WM_INITMENU first, then nothing.
    EnableMenuItem(bar, kDelete, MF_BYCOMMAND | MF_GRAYED);
    journal().clear();
    m.key(VK_DELETE);
    EXPECT_EQ(journal_lines("Main INITMENU "), std::vector<std::string>{"Main INITMENU " + std::to_string(bar)});
    EXPECT_TRUE(journal_lines("Main COMMAND").empty());

    // Not while a menu is open.
    m.key(VK_MENU);
    journal().clear();
    m.key(VK_INSERT);
    EXPECT_TRUE(journal_lines("Main COMMAND").empty());
    m.key(VK_ESCAPE);
    (void)other;
}

TEST_F(MenuLoop, SystemMenuByKeysAndMouse) {
    start_app();
    const HMENU sys = GetSystemMenu(main, FALSE);
    EnableMenuItem(sys, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
    m.chord(VK_MENU, VK_SPACE);
    ASSERT_EQ(m.popups().size(), 1u);
    EXPECT_EQ(journal_lines("Main INITMENU "), std::vector<std::string>{"Main INITMENU " + std::to_string(sys)});
    EXPECT_EQ(journal_lines("Main INITMENUPOPUP"),
              std::vector<std::string>{"Main INITMENUPOPUP " + std::to_string(sys) + " 10000"});
    // Restore is grayed for a normal window, Size by the program: S does nothing.
    EXPECT_NE(m.menus().effective_flags(sys, 0) & MF_GRAYED, 0u);
    m.key('S');
    EXPECT_TRUE(m.menus().tracking());
    m.key('N'); // Mi&nimize
    EXPECT_FALSE(m.menus().tracking());
    // The menu key itself came as SC_KEYMENU with the space; the choice after it.
    EXPECT_EQ(journal_lines("Main SYSCOMMAND"),
              (std::vector<std::string>{"Main SYSCOMMAND f100 20", "Main SYSCOMMAND f020 0"}));
    EXPECT_TRUE(IsIconic(main));
    ShowWindow(main, SW_RESTORE);
    m.run();

    // A click on the system-menu box opens it too; Close there ends the window.
    journal().clear();
    m.click(centre(m.menus().system_box_rect(main)));
    ASSERT_EQ(m.popups().size(), 1u);
    EXPECT_EQ(journal_lines("Main MENUSELECT").at(0),
              "Main MENUSELECT " + std::to_string(sys) + " a090 " + std::to_string(sys));
    m.click(centre(popup_item(m.popups()[0], 6)));
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(MenuLoop, AWindowWithAMenuDroppedDown) {
    start_app();
    m.click(centre(bar_item(0)));
    m.ws().input().post_mouse_move(centre(popup_item(m.popups().at(0), 0)));
    m.run();
    const auto file = std::filesystem::path(ORDANO_ARTIFACTS) / "menu_dropped_down.png";
    std::filesystem::create_directories(file.parent_path());
    auto written = display::write_screenshot(m.machine().graphics().framebuffer(),
                                             gdi::Box{0, 0, 520, 400}, file);
    ASSERT_TRUE(written) << written.error();
    // The open popup shows the highlight colour; the bar its menu colour.
    const RECT item = popup_item(m.popups()[0], 0);
    EXPECT_EQ(gdi::to_colorref(m.machine().graphics().framebuffer().at(item.left + 2, item.top + 1)),
              GetSysColor(COLOR_HIGHLIGHT));
    const RECT view = bar_item(1);
    EXPECT_EQ(gdi::to_colorref(m.machine().graphics().framebuffer().at(view.left + 1, view.top + 2)),
              GetSysColor(COLOR_MENU));
    m.key(VK_ESCAPE);
    m.key(VK_ESCAPE);
}

} // namespace
} // namespace winsys::user::testing

namespace winsys::user::testing {
namespace {

TEST_F(MenuLoop, TheDriverChoosesAnItemByItsTexts) {
    start_app();
    const auto settle = [this] { m.run(); };
    EXPECT_EQ(menus::bar_texts(m.menus(), main), (std::vector<std::string>{"File", "View", "Help (F1)"}));
    const std::vector<std::string> printer{"file", "Page Setup", "Printer..."};
    ASSERT_TRUE(menus::choose_menu_item(m.menus(), main, printer, settle));
    EXPECT_EQ(journal_lines("Main COMMAND"), std::vector<std::string>{"Main COMMAND 210 0"});

    const std::vector<std::string> missing{"File", "Print"};
    auto failed = menus::choose_menu_item(m.menus(), main, missing, settle);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "menu: no \"Print\" in the popup (there: \"Open\", \"Delete\", \"-\", \"Page Setup\", \"Exit\")");
    EXPECT_FALSE(m.menus().tracking());

    EnableMenuItem(bar, kDelete, MF_BYCOMMAND | MF_GRAYED);
    const std::vector<std::string> grayed{"File", "Delete"};
    EXPECT_EQ(menus::choose_menu_item(m.menus(), main, grayed, settle).error(), "menu: \"Delete\" is grayed");

    const std::vector<std::string> close{"System", "Close"};
    ASSERT_TRUE(menus::choose_menu_item(m.menus(), main, close, settle));
    EXPECT_FALSE(IsWindow(main));
}

} // namespace
} // namespace winsys::user::testing
