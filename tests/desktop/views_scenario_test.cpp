// The View menu of the desktop's windows as a person uses it: the title and
// check marks after each command, All + DOS Files with a DOS directory that
// opens, the order by type and by name, the guard that names an open item
// and brings it forward, stale busy marks, Refresh, Arrange Icons, Partial
// while its dialog is not there, and the title of a long user name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/desktop/desktop_machine.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kArchiveWithDos[] = "Office archive (View All+DOS)";
constexpr char kLetters[] = "Letters [Section]";
constexpr char kStillOpen[] = "Ordano cannot do this while windows are still open.";
constexpr UINT kMsgGetCurrentItem = 1052;

void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

struct Views : ::testing::Test {
    DesktopMachine m;
    std::filesystem::path archive = m.host("C:\\ARCHIVE");

    void SetUp() override {
        // What no header covers: a text file, a directory with a file, and a
        // program that ends before the desktop ever sees a window of it.
        write(archive / "README.TXT", "read me");
        std::filesystem::create_directories(archive / "OLD");
        write(archive / "OLD" / "MINUTES.TXT", "minutes");
        std::filesystem::copy_file(m.host("C:\\ORDANO\\WINDOWER.EXE"), archive / "ENDS.EXE");
        ok(m.driver().start("C:\\ORDANO\\ORDANO.EXE"));
        ok(m.open_at(kDesktop, 0, 0));
    }
    void ok(const winsys::driver::Outcome& outcome) { ASSERT_TRUE(outcome.ok()) << outcome.error(); }

    // A document put into the archive behind the desktop's back.
    void add_on_disk(const std::string& name, const std::string& base) {
        write(archive / (base + ".HDR"), "obj_name=" + name + ":\r\ndoc_type=48:\r\ntype_id=TEXT:\r\nicon_id=41:\r\ncontents=" +
                                             base + ".TXT:\r\n");
        write(archive / (base + ".TXT"), "x");
    }
    // The View menu's check marks of a window, by their menu texts.
    std::vector<std::string> marks(std::string_view window) {
        const auto hwnd = m.driver().find_window(window);
        if (!hwnd) return {"no window " + std::string(window)};
        const HMENU menu = GetMenu(*hwnd);
        std::vector<std::string> checked;
        const std::pair<WORD, const char*> items[] = {
            {1138, "All + DOS Files"}, {1132, "All"}, {1133, "Partial"}, {1134, "By Type"}, {1135, "By Name"}};
        for (const auto& [id, text] : items)
            if ((GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0) checked.push_back(text);
        return checked;
    }
    std::vector<std::string> titles(std::string_view window) {
        std::vector<std::string> t;
        for (const ItemView& v : m.items(window)) t.push_back(v.title);
        return t;
    }
    std::string active_title() {
        char title[81] = {};
        GetWindowText(GetActiveWindow(), title, sizeof title);
        return title;
    }
    std::string title_of(HWND window) {
        char title[120] = {};
        GetWindowText(window, title, sizeof title);
        return title;
    }
    // The DOS program "ends.exe" started from the archive's first icon: it
    // ends at once, and its item keeps the busy mark the start gave it.
    void leave_a_stale_mark() {
        ok(m.driver().menu(kArchive, {"View", "All + DOS Files"}));
        ASSERT_EQ(titles(kArchiveWithDos).front(), "ends.exe");
        ok(m.open_at(kArchiveWithDos, 0, 0));
        ok(m.driver().advance(1000));
        ASSERT_THAT(m.busy(kArchiveWithDos), ElementsAre("ends.exe"));
        ASSERT_EQ(m.message(), "");
    }
};

TEST_F(Views, TheTitleAndTheCheckMarksFollowEveryCommand) {
    ok(m.click_at(kDesktop, 8, 5));
    EXPECT_EQ(title_of(m.main_window()), "Ordano Desktop of: demo");
    EXPECT_THAT(marks(kDesktop), ElementsAre("All", "By Name"));
    // An open place does not hold the desktop's view: only stored items do.
    ok(m.driver().menu(kDesktop, {"View", "All + DOS Files"}));
    EXPECT_EQ(m.message(), "");
    EXPECT_EQ(title_of(m.main_window()), "Ordano Desktop of: demo (View All+DOS)");
    EXPECT_THAT(marks(kDesktop), ElementsAre("All + DOS Files", "By Name"));
    ok(m.driver().menu(kDesktop, {"View", "By Type"}));
    EXPECT_THAT(marks(kDesktop), ElementsAre("All + DOS Files", "By Type"));
    ok(m.driver().menu(kDesktop, {"View", "All"}));
    EXPECT_EQ(title_of(m.main_window()), "Ordano Desktop of: demo");
    EXPECT_THAT(marks(kDesktop), ElementsAre("All", "By Type"));

    EXPECT_THAT(marks(kArchive), ElementsAre("All", "By Name"));
    ok(m.driver().menu(kArchive, {"View", "All + DOS Files"}));
    EXPECT_THAT(marks(kArchiveWithDos), ElementsAre("All + DOS Files", "By Name"));
    // A window opened from it takes its view over.
    ok(m.open_at(kArchiveWithDos, 1, 0));
    EXPECT_THAT(marks("Letters [Section] (View All+DOS)"), ElementsAre("All + DOS Files", "By Name"));
}

TEST_F(Views, AllWithDosFilesShowsWhatNoHeaderCoversAndADosDirectoryOpens) {
    EXPECT_THAT(titles(kArchive), ElementsAre("Letters", "Price list", "Projects"));
    ok(m.driver().menu(kArchive, {"View", "All + DOS Files"}));
    EXPECT_THAT(titles(kArchiveWithDos), ElementsAre("ends.exe", "Letters", "old", "Price list", "Projects", "readme.txt"));
    ok(m.open_at(kArchiveWithDos, 2, 0));
    constexpr char kOld[] = "old [DOS Directory] (View All+DOS)";
    EXPECT_EQ(m.message(), "");
    EXPECT_EQ(active_title(), kOld);
    EXPECT_THAT(titles(kOld), ElementsAre("minutes.txt"));
    EXPECT_THAT(m.busy(kArchiveWithDos), ElementsAre("old"));
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    ok(m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "desktop_view_all_with_dos_files.png"));
    // The directory's own menu: nothing is created in a DOS directory.
    const HMENU menu = GetMenu(*m.driver().find_window(kOld));
    EXPECT_EQ(GetMenuState(menu, 1100, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_NE(GetMenuState(menu, 1109, MF_BYCOMMAND), static_cast<UINT>(-1));
    // Its view changes on its own: stored objects only, of which it has none.
    ok(m.driver().menu(kOld, {"View", "All"}));
    EXPECT_THAT(titles("old [DOS Directory]"), IsEmpty());
    EXPECT_THAT(marks(kArchiveWithDos), ElementsAre("All + DOS Files", "By Name"));
    // Closed, it gives its directory back to the archive's view.
    ok(m.driver().menu("old [DOS Directory]", {"System", "Close"}));
    EXPECT_THAT(m.busy(kArchiveWithDos), IsEmpty());
    ok(m.driver().menu(kArchiveWithDos, {"View", "All"}));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(kArchive), ElementsAre("Letters", "Price list", "Projects"));
}

TEST_F(Views, ByTypeAndByNameReorderAndByNameWhenSoOrderedDoesNothing) {
    ok(m.open_at(kArchive, 0, 0));
    // The archive brought over the compartment's window by a click on its free left edge.
    ok(m.driver().click_in(kArchive, 5, 100));
    ok(m.click_at(kArchive, 1, 0));
    ok(m.driver().key_down("ctrl"));
    ok(m.click_at(kArchive, 2, 0));
    ok(m.driver().key_up("ctrl"));
    ASSERT_THAT(m.selected(kArchive), ElementsAre("Price list", "Projects"));
    add_on_disk("Agenda", "AGENDA");
    // Neither the open compartment's guard nor a new listing: the selection stays.
    ok(m.driver().menu(kArchive, {"View", "By Name"}));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(kArchive), ElementsAre("Letters", "Price list", "Projects"));
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Price list", "Projects"));
    EXPECT_EQ(active_title(), kArchive);
    // By Type would rebuild, and the open compartment stops it.
    ok(m.driver().menu(kArchive, {"View", "By Type"}));
    EXPECT_EQ(m.message(), std::string("Window still open:  Letters|") + kStillOpen);
    ok(m.driver().press("OK"));
    EXPECT_THAT(marks(kArchive), ElementsAre("All", "By Name"));
    ok(m.driver().menu(kLetters, {"System", "Close"}));
    ok(m.driver().menu(kArchive, {"View", "By Type"}));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(kArchive), ElementsAre("Letters", "Projects", "Agenda", "Price list"));
    EXPECT_THAT(marks(kArchive), ElementsAre("All", "By Type"));
    EXPECT_THAT(m.selected(kArchive), IsEmpty());
    ok(m.driver().menu(kArchive, {"View", "By Type"}));
    EXPECT_THAT(titles(kArchive), ElementsAre("Letters", "Projects", "Agenda", "Price list"));
    ok(m.driver().menu(kArchive, {"View", "By Name"}));
    EXPECT_THAT(titles(kArchive), ElementsAre("Agenda", "Letters", "Price list", "Projects"));
    EXPECT_THAT(marks(kArchive), ElementsAre("All", "By Name"));
}

TEST_F(Views, AnOpenCompartmentIsNamedAndComesForwardAsItIs) {
    ok(m.open_at(kArchive, 0, 0));
    const HWND letters = *m.driver().find_window(kLetters);
    ok(m.driver().menu(kLetters, {"System", "Minimize"}));
    ASSERT_TRUE(IsIconic(letters));
    ok(m.driver().menu(kArchive, {"View", "All"}));
    EXPECT_EQ(m.message(), std::string("Window still open:  Letters|") + kStillOpen);
    ok(m.driver().press("OK"));
    EXPECT_EQ(GetActiveWindow(), letters);
    EXPECT_TRUE(IsIconic(letters));
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Letters"));
    EXPECT_THAT(titles(kArchive), ElementsAre("Letters", "Price list", "Projects"));
    EXPECT_THAT(marks(kArchive), ElementsAre("All", "By Name"));
    // Refresh stops at it the same way.
    ok(m.driver().menu(kArchive, {"View", "Refresh"}));
    EXPECT_EQ(m.message(), std::string("Window still open:  Letters|") + kStillOpen);
    ok(m.driver().press("OK"));
    EXPECT_EQ(GetActiveWindow(), letters);
}

TEST_F(Views, AStaleBusyMarkIsNamedAndClearedThenTheViewChanges) {
    leave_a_stale_mark();
    ok(m.driver().menu(kArchiveWithDos, {"View", "All"}));
    EXPECT_EQ(m.message(), std::string("Window still open:  ends.exe|") + kStillOpen);
    ok(m.driver().press("OK"));
    EXPECT_THAT(m.busy(kArchiveWithDos), IsEmpty());
    EXPECT_THAT(marks(kArchiveWithDos), ElementsAre("All + DOS Files", "By Name"));
    // Its start is still the current one ...
    EXPECT_NE(SendMessage(m.main_window(), kMsgGetCurrentItem, 0, 0), 0);
    ok(m.driver().menu(kArchiveWithDos, {"View", "All"}));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(kArchive), ElementsAre("Letters", "Price list", "Projects"));
    EXPECT_THAT(marks(kArchive), ElementsAre("All", "By Name"));
    // ... until its item goes: the next program's window is tied to no freed record.
    EXPECT_EQ(SendMessage(m.main_window(), kMsgGetCurrentItem, 0, 0), 0);
}

TEST_F(Views, RefreshClearsStaleMarksQuietlyAndListsWhatCameOnDisk) {
    leave_a_stale_mark();
    add_on_disk("Agenda", "AGENDA");
    ok(m.driver().key("shift+F5"));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.busy(kArchiveWithDos), IsEmpty());
    EXPECT_THAT(titles(kArchiveWithDos),
                ElementsAre("Agenda", "ends.exe", "Letters", "old", "Price list", "Projects", "readme.txt"));
    EXPECT_THAT(marks(kArchiveWithDos), ElementsAre("All + DOS Files", "By Name"));
}

TEST_F(Views, ArrangeIconsClearsStaleMarksAndKeepsTheItemsInTheirOrder) {
    leave_a_stale_mark();
    const std::vector<std::string> before = titles(kArchiveWithDos);
    // "readme.txt" carried to another place of its own window.
    const POINT from = DesktopMachine::grid_point(2, 1);
    ok(m.driver().mouse_down_in(kArchiveWithDos, from.x, from.y));
    for (int n = 1; n <= 6; ++n) ok(m.driver().mouse_move_in(kArchiveWithDos, from.x - n, from.y));
    ok(m.driver().mouse_up_in(kArchiveWithDos, 60, 140));
    ASSERT_EQ(m.item(kArchiveWithDos, "readme.txt").centre.x, 60);
    ok(m.driver().key("F5"));
    EXPECT_EQ(m.message(), "");
    EXPECT_EQ(titles(kArchiveWithDos), before);
    EXPECT_THAT(m.busy(kArchiveWithDos), IsEmpty());
    const std::vector<ItemView> items = m.items(kArchiveWithDos);
    for (std::size_t n = 0; n < items.size(); ++n) {
        const POINT grid = DesktopMachine::grid_point(static_cast<int>(n % 3), static_cast<int>(n / 3));
        EXPECT_EQ(items[n].centre.x, grid.x) << items[n].title;
        EXPECT_EQ(items[n].centre.y, grid.y) << items[n].title;
    }
}

TEST_F(Views, PartialWithoutItsDialogSaysSoAndGivesTheWindowsBack) {
    ok(m.driver().menu(kArchive, {"View", "Partial..."}));
    EXPECT_EQ(m.message(), "|Out of memory. Try closing some windows.");
    ok(m.driver().press("OK"));
    EXPECT_TRUE(IsWindowEnabled(m.main_window()));
    EXPECT_TRUE(IsWindowEnabled(*m.driver().find_window(kArchive)));
    EXPECT_THAT(marks(kArchive), ElementsAre("All", "By Name"));
    EXPECT_THAT(titles(kArchive), ElementsAre("Letters", "Price list", "Projects"));
}

// The desktop makes no window without a menu; one that lost it says so.
TEST_F(Views, AWindowWithoutAMenuGets307AndKeepsItsTitle) {
    const HWND window = *m.driver().find_window(kArchive);
    const HMENU menu = GetMenu(window);
    ASSERT_TRUE(SetMenu(window, 0));
    const std::pair<WPARAM, std::string> cases[] = {
        {1134, "View by Type"}, {1135, "View by Name"}, {1138, ""}};
    for (const auto& [command, caption] : cases) {
        PostMessage(window, WM_COMMAND, command, 0);
        ok(m.driver().wait_idle());
        EXPECT_EQ(m.message(), caption + "|Out of memory. Try closing some windows.") << command;
        ok(m.driver().press("OK"));
        EXPECT_EQ(title_of(window), kArchive) << command;
    }
    // All + DOS Files lists anew all the same, and its menu states say it once more.
    EXPECT_EQ(m.message(), "|Out of memory. Try closing some windows.");
    ok(m.driver().press("OK"));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(kArchive), ElementsAre("ends.exe", "Letters", "old", "Price list", "Projects", "readme.txt"));
    SetMenu(window, menu);
}

TEST_F(Views, ArrangeAndRefreshLeaveTheItemsOfTheCopyModeCarried) {
    const POINT price = m.item(kArchive, "Price list").centre;
    ok(m.driver().click_in(kArchive, price.x, price.y));
    ok(m.driver().key("F8"));
    ASSERT_THAT(m.busy(kArchive), ElementsAre("Price list"));
    ok(m.driver().key("F5"));
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Price list"));
    ok(m.driver().key("shift+F5"));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Price list"));
    // Carried still: a click on the desktop copies it there.
    RECT archive_window;
    GetWindowRect(*m.driver().find_window(kArchive), &archive_window);
    POINT at{static_cast<INT>(archive_window.right + 40), static_cast<INT>(archive_window.top + 40)};
    ASSERT_EQ(WindowFromPoint(at), m.main_window());
    ok(m.driver().click(at.x, at.y));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
    EXPECT_THAT(titles(kDesktop), ::testing::Contains("Price list"));
    EXPECT_THAT(titles(kArchive), ElementsAre("Letters", "Price list", "Projects"));
}

TEST(ViewTitles, TheLongestUserNameShowsWholeBeforeTheViewSuffix) {
    DesktopMachineOptions options;
    options.user.name = "abcdefghijklmnopqrstuvwx";
    options.user.directory = "C:\\USERS\\LONG";
    DesktopMachine m{options};
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(m.driver().menu(kDesktop, {"View", "All + DOS Files"}).ok());
    char title[120] = {};
    GetWindowText(m.main_window(), title, sizeof title);
    EXPECT_STREQ(title, "Ordano Desktop of: abcdefghijklmnopqrstuvwx (View All+DOS)");
}

} // namespace
} // namespace ordano::testing
