// The item action while other programs talk to the desktop: a departure
// notice (1028) or an open request (1029) from the search program arriving
// while one of the action's boxes is up finds its items held as open items
// are, an open request's second step trusts no handle its window does not
// hold, an arrival never selects an open document, and an arrival for the
// item a drop has just placed in a window of a hundred says nothing. The
// notices come from NOTIFY.EXE, a task of its own, as the search program's do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "desktop/core/items/item_record.h"
#include "tests/desktop/program_scenarios.h"
#include "tests/support/scratch_dir.h"
#include "winsys/kernel/modules/module_instance.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

constexpr char kLetters[] = "Letters [Section]";
constexpr char kWastebasket[] = "Wastebasket";
constexpr char kToDoEditor[] = "Notepad - TO_DO.TXT";
constexpr UINT kArrival = 1027;
constexpr UINT kDeparture = 1028;
constexpr UINT kOpenRequest = 1029;
constexpr LRESULT kLocked = 304;

// A text document as the search program names it.
ObjectReference document(WORD location, int archive_no, const std::string& header_name, const char* name) {
    return text_document(location, archive_no, "", header_name.c_str(), name);
}

std::string text_header(const std::string& name, const std::string& contents, const std::string& type = "TEXT") {
    return "obj_name=" + name + ":\r\ndoc_type=48:\r\ntype_id=" + type + ":\r\nicon_id=41:\r\ncontents=" + contents +
           ":\r\nposition=i:\r\n";
}

std::vector<std::string> titles(const std::vector<ItemView>& items) {
    std::vector<std::string> out;
    for (const ItemView& i : items) out.push_back(i.title);
    return out;
}

class ActionNotices : public ::testing::Test {
  protected:
    void start() {
        ASSERT_OK(m.driver().start("C:\\ORDANO\\ORDANO.EXE"));
        ASSERT_OK(m.driver().start("C:\\ORDANO\\NOTIFY.EXE"));
    }
    void open_place(const char* title) {
        const POINT p = m.item(kDesktop, title).centre;
        ASSERT_OK(m.driver().double_click_in(kDesktop, p.x, p.y));
        ASSERT_NE(m.driver().find_window(title), std::nullopt) << m.driver().describe_windows();
    }
    void click_item(std::string_view in, std::string_view title) {
        const POINT p = m.item(in, title).centre;
        ASSERT_OK(m.driver().click_in(in, p.x, p.y));
    }
    // Pressed on the item, six moves to start the drag, released at a screen point.
    void drag_item(std::string_view from, std::string_view title, POINT to) {
        const POINT p = m.item(from, title).centre;
        ASSERT_OK(m.driver().mouse_down_in(from, p.x, p.y));
        for (int n = 1; n <= 6; ++n) ASSERT_OK(m.driver().mouse_move_in(from, p.x + n, p.y));
        ASSERT_OK(m.driver().mouse_move(to.x, to.y));
        ASSERT_OK(m.driver().mouse_up(to.x, to.y));
    }
    HWND window(std::string_view title) { return *m.driver().find_window(title); }
    // The bottom right corner of a window's client area, below its icons, on screen.
    POINT corner_of(std::string_view in) {
        RECT client;
        GetClientRect(window(in), &client);
        POINT p{static_cast<INT>(client.right - 12), static_cast<INT>(client.bottom - 12)};
        ClientToScreen(window(in), &p);
        EXPECT_EQ(WindowFromPoint(p), window(in));
        return p;
    }
    // Sent from NOTIFY.EXE, also while a box of the desktop is up; the answers so far.
    std::vector<LRESULT> send(UINT message, const ObjectReference& r) {
        log.pending.push_back(Notice{message, 0, r});
        PostMessage(*m.driver().find_window("Notifier"), WM_COMMAND, kCmdSendNotices, 0);
        const auto idle = m.driver().wait_idle();
        EXPECT_TRUE(idle.ok()) << idle.error();
        return log.answers;
    }
    // The handle of an item's record, read inside the desktop's instance.
    HLOCAL item_handle(std::string_view in, std::string_view title) {
        const auto* desktop = m.machine().modules().find_by_name("ORDANO");
        EXPECT_NE(desktop, nullptr);
        winsys::modules::InstanceEntry entry(*desktop);
        const HLOCAL record = GetWindowWord(window(in), 0);
        auto* w = static_cast<desktop::WindowRecord*>(LocalLock(record));
        HLOCAL found = 0;
        for (HLOCAL handle : w->items) {
            auto* i = static_cast<desktop::ItemRecord*>(handle != 0 ? LocalLock(handle) : nullptr);
            if (i == nullptr) continue;
            if (std::string(i->title_text) == title) found = handle;
            LocalUnlock(handle);
        }
        LocalUnlock(record);
        return found;
    }
    std::vector<std::string> notepads() const { return m.titles_of_class("Notepad"); }

    NoticeLog log;
    DesktopMachine m{DesktopMachineOptions{.notices = &log}};
    const std::filesystem::path archive = m.host("C:\\ARCHIVE");
    const std::filesystem::path waste = m.host("C:\\USERS\\DEMO\\WASTE");
    const std::filesystem::path desktop = m.host("C:\\USERS\\DEMO\\DESKTOP");
};

// The search program wants an item gone while the destroy question is up
// for it: the item is held (304) and stays to be destroyed; an item the
// action does not take goes as asked.
TEST_F(ActionNotices, ADepartureForAnItemUnderTheDestroyQuestionIsAnswered304) {
    write_host_file(waste / "DRAFT.HDR", text_header("Draft", "DRAFT.TXT"));
    write_host_file(waste / "DRAFT.TXT", "x");
    start();
    open_place(kWastebasket);
    click_item(kWastebasket, "Old notes");
    ASSERT_OK(m.driver().key("Delete"));
    ASSERT_EQ(m.message(), "Destroying Old notes (+......)|This action cannot be undone.\rDo you want to continue?");
    EXPECT_THAT(send(kDeparture, document(kLocationWastebasket, 0, "OLD_NOTE.HDR", "Old notes")), ElementsAre(kLocked));
    EXPECT_THAT(send(kDeparture, document(kLocationWastebasket, 0, "DRAFT.HDR", "Draft")), ElementsAre(kLocked, 0));
    EXPECT_THAT(titles(m.items(kWastebasket)), ElementsAre("Old notes"));
    EXPECT_THAT(m.busy(kWastebasket), ElementsAre("Old notes"));
    ASSERT_OK(m.driver().press("Yes"));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(m.items(kWastebasket)), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(waste / "OLD_NOTE.HDR"));
    EXPECT_FALSE(std::filesystem::exists(waste / "OLD_NOTE.TXT"));
    // Done with, it is no longer held.
    EXPECT_THAT(send(kDeparture, document(kLocationWastebasket, 0, "OLD_NOTE.HDR", "Old notes")),
                ElementsAre(kLocked, 0, 326));
}

// Two letters filed back from the desktop: while 442 asks about the first,
// the search program asks to open both. Neither opens inside the box, and
// both go back to their compartment.
TEST_F(ActionNotices, OpenRequestsForItemsBeingFiledOpenNothingAndTakeNoMarkAway) {
    start();
    open_place(kArchive);
    const POINT letters = m.item(kArchive, "Letters").centre;
    ASSERT_OK(m.driver().double_click_in(kArchive, letters.x, letters.y));
    ASSERT_OK(m.driver().menu(kLetters, {"Actions", "Select All"}));
    drag_item(kLetters, "Letter to the bank", corner_of(kDesktop));
    ASSERT_EQ(m.message(), "");
    ASSERT_OK(m.driver().menu(kLetters, {"System", "Close"}));
    ASSERT_OK(m.driver().menu(kArchive, {"System", "Close"}));
    const std::string bank = m.item(kDesktop, "Letter to the bank").dos_name;
    const std::string reply = m.item(kDesktop, "Reply to Mrs Hale").dos_name;
    ASSERT_THAT(m.selected(kDesktop), ElementsAre("Letter to the bank", "Reply to Mrs Hale"));

    ASSERT_OK(m.driver().menu(kDesktop, {"Actions", "File"}));
    ASSERT_EQ(m.message(), "Filing Letter to the bank|Item will be filed in previous location: Office archive - Letters");
    EXPECT_THAT(send(kOpenRequest, document(kLocationDesktop, 0, bank, "Letter to the bank")), ElementsAre(0));
    EXPECT_THAT(send(kOpenRequest, document(kLocationDesktop, 0, reply, "Reply to Mrs Hale")), ElementsAre(0, 0));
    EXPECT_THAT(notepads(), IsEmpty());
    EXPECT_THAT(m.busy(kDesktop), ElementsAre("Letter to the bank", "Reply to Mrs Hale"));
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(m.message(), "Filing Reply to Mrs Hale|Item will be filed in previous location: Office archive - Letters");
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(notepads(), IsEmpty());
    EXPECT_THAT(titles(m.items(kDesktop)), Not(Contains("Reply to Mrs Hale")));
    EXPECT_FALSE(std::filesystem::exists(desktop / bank));
    EXPECT_FALSE(std::filesystem::exists(desktop / reply));
    EXPECT_TRUE(std::filesystem::exists(archive / "LETTERS" / bank));
    EXPECT_TRUE(std::filesystem::exists(archive / "LETTERS" / reply));
}

// An open request's second step names a window and an item: an item that
// window does not hold (another window's, or one gone since) opens nothing.
TEST_F(ActionNotices, AnOpenRequestsSecondStepForAnItemItsWindowDoesNotHoldOpensNothing) {
    start();
    open_place(kArchive);
    const HLOCAL to_do = item_handle(kDesktop, "To do");
    ASSERT_NE(to_do, 0);
    PostMessage(m.main_window(), kOpenRequest, 1, MAKELPARAM(window(kArchive), to_do));
    ASSERT_OK(m.driver().wait_idle());
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(notepads(), IsEmpty());
    EXPECT_THAT(m.busy(kDesktop), ElementsAre(kArchive)); // its window is open
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
    // The same for its own window opens it.
    PostMessage(m.main_window(), kOpenRequest, 1, MAKELPARAM(m.main_window(), to_do));
    ASSERT_OK(m.driver().wait_idle());
    EXPECT_THAT(notepads(), ElementsAre(kToDoEditor));
}

// The open request for a document of a visible window: the window takes the
// focus, the item its busy mark and the part of the current item, so that
// its editor's end gives it back; asked again while the editor runs, the
// editor comes forward, also from an icon.
TEST_F(ActionNotices, AnOpenRequestOpensTheDocumentFromItsVisibleWindowAndThenBringsItsEditorForward) {
    start();
    open_place(kArchive);
    click_item(kArchive, "Price list");
    ASSERT_OK(m.driver().click_in(kDesktop, 600, 400)); // the desktop active, the archive window behind it
    const ObjectReference price_list = document(kLocationArchive, 1, "PRICE_LI.HDR", "Price list");
    EXPECT_THAT(send(kOpenRequest, price_list), ElementsAre(0));
    const char editor[] = "Notepad - PRICE_LI.TXT";
    ASSERT_THAT(notepads(), ElementsAre(editor));
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Price list"));
    EXPECT_THAT(m.selected(kArchive), IsEmpty());
    EXPECT_EQ(GetActiveWindow(), window(editor));

    ASSERT_OK(m.driver().click_in(kDesktop, 600, 400));
    ASSERT_NE(GetActiveWindow(), window(editor));
    EXPECT_THAT(send(kOpenRequest, price_list), ElementsAre(0, 0));
    EXPECT_EQ(GetActiveWindow(), window(editor));
    ASSERT_OK(m.driver().menu(editor, {"System", "Minimize"}));
    ASSERT_TRUE(IsIconic(window(editor)));
    EXPECT_THAT(send(kOpenRequest, price_list), ElementsAre(0, 0, 0));
    EXPECT_FALSE(IsIconic(window(editor)));
    EXPECT_THAT(notepads(), ElementsAre(editor));

    // The editor's end takes the mark away: the current item was the one opened.
    ASSERT_OK(m.driver().menu(editor, {"File", "Exit"}));
    ASSERT_OK(m.driver().advance(100));
    EXPECT_THAT(notepads(), IsEmpty());
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Price list"));
}

// A document whose editor is unknown: nothing starts, the refusal is told
// over the window that took the focus, and the item is as before:
// selected, without its mark.
TEST_F(ActionNotices, AnOpenRequestThatStartsNothingSelectsTheItemAgain) {
    write_host_file(archive / "PLAN.HDR", text_header("Plan", "PLAN.XYZ", "NOSUCH"));
    write_host_file(archive / "PLAN.XYZ", "x");
    start();
    open_place(kArchive);
    ASSERT_OK(m.driver().click_in(kDesktop, 600, 400)); // the desktop active, the archive window behind it
    EXPECT_THAT(send(kOpenRequest, document(kLocationArchive, 1, "PLAN.HDR", "Plan")), ElementsAre(0));
    EXPECT_THAT(m.message(), StartsWith("Opening Plan|"));
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(m.message(), "");
    // The window that shows it took the focus for the opening.
    EXPECT_EQ(GetActiveWindow(), window(kArchive));
    EXPECT_THAT(notepads(), IsEmpty());
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Plan"));
}

// An arrival for a document open in its editor keeps its item unselected:
// the Delete that follows does not take the open document.
TEST_F(ActionNotices, AnArrivalNeverSelectsAnOpenDocument) {
    start();
    ASSERT_OK(m.open_at(kDesktop, 0, 1));
    ASSERT_THAT(notepads(), ElementsAre(kToDoEditor));
    ASSERT_THAT(m.busy(kDesktop), ElementsAre("To do"));
    ASSERT_OK(m.driver().click_in(kDesktop, 600, 400));
    EXPECT_THAT(send(kArrival, document(kLocationDesktop, 0, "TO_DO.HDR", "To do")), ElementsAre(0));
    EXPECT_THAT(m.selected(kDesktop), IsEmpty());
    ASSERT_OK(m.driver().key("Delete"));
    EXPECT_EQ(m.message(), "");
    EXPECT_TRUE(std::filesystem::exists(desktop / "TO_DO.HDR"));
    EXPECT_THAT(titles(m.items(kDesktop)), Contains("To do"));
    EXPECT_THAT(m.busy(kDesktop), ElementsAre("To do"));
}

// A window of 99 items takes one more from the desktop: the arrival notice
// that follows finds the item just placed and says nothing of a full window.
TEST_F(ActionNotices, ADropFromTheDesktopIntoAWindowOfNinetyNineItemsIsShownWithoutAWord) {
    for (int n = 0; n < 96; ++n) {
        char base[9];
        std::snprintf(base, sizeof base, "D%03d", n);
        write_host_file(archive / (std::string(base) + ".HDR"),
                        text_header(std::string("Entry ") + base, std::string(base) + ".TXT"));
        write_host_file(archive / (std::string(base) + ".TXT"), "x");
    }
    start();
    open_place(kArchive);
    ASSERT_EQ(m.items(kArchive).size(), 99u);
    drag_item(kDesktop, "To do", corner_of(kArchive));
    EXPECT_EQ(m.message(), "");
    EXPECT_EQ(m.items(kArchive).size(), 100u);
    EXPECT_THAT(m.selected(kArchive), ElementsAre("To do"));
    EXPECT_THAT(titles(m.items(kDesktop)), Not(Contains("To do")));
    EXPECT_TRUE(std::filesystem::exists(archive / "TO_DO.HDR"));
    // The hundred-and-first is refused before anything moves.
    write_host_file(desktop / "MEMO.HDR", text_header("Memo", "MEMO.TXT"));
    write_host_file(desktop / "MEMO.TXT", "x");
    ASSERT_OK(m.driver().menu(kDesktop, {"View", "Refresh"}));
    drag_item(kDesktop, "Memo", corner_of(kArchive));
    EXPECT_EQ(m.message(), " Office archive|This window is full. A window cannot contain more than 100 items.");
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_TRUE(std::filesystem::exists(desktop / "MEMO.HDR"));
    EXPECT_THAT(m.busy(kDesktop), ElementsAre(kArchive)); // its window is open
}

} // namespace
} // namespace ordano::testing
