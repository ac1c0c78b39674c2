// Arrival and departure notices (1027, 1028) as the search program sends
// them from its own task to the desktop's windows: the windows that show a
// place follow, a full window says so without holding the sender, an item
// whose editor runs stays and brings the editor forward, memory running out
// leaves no half item, and a reference without its NULs is read within its
// fields.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "desktop/core/items/item_record.h"
#include "shared/field_copy.h"
#include "tests/desktop/desktop_machine.h"
#include "winsys/kernel/modules/module_instance.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr char kToDoEditor[] = "Notepad - TO_DO.TXT";
constexpr UINT kArrival = 1027;
constexpr UINT kDeparture = 1028;
constexpr UINT kOpenRequest = 1029;
constexpr UINT kCmdDelete = 1104;

#define ASSERT_OK(outcome)                                \
    do {                                                  \
        const auto done = (outcome);                      \
        ASSERT_TRUE(done.ok()) << done.error();           \
    } while (false)

void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

ObjectReference document(WORD location, int archive_no, const char* header_name, const char* name) {
    return text_document(location, archive_no, "", header_name, name);
}
ObjectReference in_archive(const char* header_name, const char* name) {
    return document(kLocationArchive, 1, header_name, name);
}

std::vector<std::string> titles(const std::vector<ItemView>& items) {
    std::vector<std::string> out;
    for (const ItemView& i : items) out.push_back(i.title);
    return out;
}

struct Notices : ::testing::Test {
    NoticeLog log;
    DesktopMachine m{DesktopMachineOptions{.notices = &log}};

    void start() {
        ASSERT_OK(m.driver().start("C:\\ORDANO\\ORDANO.EXE"));
        ASSERT_OK(m.driver().start("C:\\ORDANO\\NOTIFY.EXE"));
    }
    void open_archive() { ASSERT_OK(m.open_at(kDesktop, 0, 0)); }
    // Sent from NOTIFY.EXE; the answers of what it sent so far.
    std::vector<LRESULT> send(UINT message, const ObjectReference& r, HWND to = 0, std::size_t block = 141) {
        log.pending.push_back(Notice{message, to, r, block});
        PostMessage(*m.driver().find_window("Notifier"), WM_COMMAND, kCmdSendNotices, 0);
        const auto idle = m.driver().wait_idle();
        EXPECT_TRUE(idle.ok()) << idle.error();
        return log.answers;
    }
    LRESULT answer(UINT message, const ObjectReference& r, HWND to = 0) {
        const auto answers = send(message, r, to);
        return answers.empty() ? -1 : answers.back();
    }
    // Whether the window's Delete command can be chosen.
    bool delete_enabled(std::string_view window) {
        const UINT state = GetMenuState(GetMenu(*m.driver().find_window(window)), kCmdDelete, MF_BYCOMMAND);
        return (state & MF_GRAYED) == 0;
    }
    // Sets an item's busy mark in its record, as a program the desktop lost track of leaves it.
    void mark_busy(std::string_view window, std::string_view title) {
        const auto* desktop = m.machine().modules().find_by_name("ORDANO");
        ASSERT_NE(desktop, nullptr);
        winsys::modules::InstanceEntry entry(*desktop);
        auto* w = static_cast<desktop::WindowRecord*>(LocalLock(GetWindowWord(*m.driver().find_window(window), 0)));
        ASSERT_NE(w, nullptr);
        for (HLOCAL handle : w->items) {
            auto* i = static_cast<desktop::ItemRecord*>(handle != 0 ? LocalLock(handle) : nullptr);
            if (i == nullptr) continue;
            if (std::string(i->title_text) == title) i->busy = 1;
            LocalUnlock(handle);
        }
        LocalUnlock(GetWindowWord(*m.driver().find_window(window), 0));
    }
};

TEST_F(Notices, AnArrivalIsShownAtTheEndOfTheWindowThatShowsItsPlaceAndSelected) {
    start();
    open_archive();
    // The search program has moved it there.
    write(m.host("C:\\ARCHIVE\\MINUTES.HDR"), "obj_name=Minutes:\r\ndoc_type=48:\r\ntype_id=TEXT:\r\nicon_id=41:\r\n"
                                              "contents=MINUTES.TXT:\r\n");
    write(m.host("C:\\ARCHIVE\\MINUTES.TXT"), "Minutes of the meeting\r\n");
    const std::vector<ItemView> before = m.items(kArchive);
    ASSERT_FALSE(delete_enabled(kArchive));
    EXPECT_EQ(answer(kArrival, in_archive("MINUTES.HDR", "Minutes")), 0);
    const std::vector<ItemView> after = m.items(kArchive);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back().title, "Minutes");
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Minutes"));
    EXPECT_TRUE(delete_enabled(kArchive));
    EXPECT_EQ(m.message(), "");
    // After the last icon, in the grid.
    const POINT last = before.back().centre;
    const POINT placed = after.back().centre;
    EXPECT_TRUE(placed.y > last.y || (placed.y == last.y && placed.x > last.x))
        << placed.x << "," << placed.y << " after " << last.x << "," << last.y;
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    EXPECT_TRUE(m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "desktop_arrival_shown.png").ok());
    // The new item opens as any other: in its editor.
    ASSERT_OK(m.driver().double_click_in(kArchive, placed.x, placed.y));
    EXPECT_THAT(m.titles_of_class("Notepad"), ElementsAre("Notepad - MINUTES.TXT"));
}

TEST_F(Notices, AnArrivalOfAnObjectTheWindowShowsKeepsItsOneItem) {
    start();
    open_archive();
    const auto before = titles(m.items(kArchive));
    // The DOS name in another case: the item's is written again.
    EXPECT_EQ(answer(kArrival, in_archive("price_li.hdr", "Price list")), 0);
    EXPECT_EQ(titles(m.items(kArchive)), before);
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Price list"));
    // Sent to another desktop window than the main window, the window that shows the place still follows.
    EXPECT_EQ(answer(kArrival, in_archive("PRICE_LI.HDR", "Price list"), m.main_window()), 0);
    EXPECT_EQ(titles(m.items(kArchive)), before);
}

TEST_F(Notices, APlaceNoWindowShowsIsAnsweredWith328) {
    start();
    // Nothing but the desktop is open: neither the archive nor its compartment.
    ObjectReference in_letters = in_archive("BANK.HDR", "Letter to the bank");
    copy_field(in_letters.path, "LETTERS");
    EXPECT_THAT(send(kArrival, in_archive("MINUTES.HDR", "Minutes")), ElementsAre(328));
    EXPECT_THAT(send(kArrival, in_letters), ElementsAre(328, 328));
    EXPECT_THAT(send(kDeparture, in_letters), ElementsAre(328, 328, 328));
    EXPECT_EQ(m.message(), "");
}

TEST_F(Notices, AFullWindowAnswers444BeforeItsBoxAndTakesNothing) {
    // With the archive's own three, a hundred items.
    for (int n = 0; n < 97; ++n) {
        char base[9];
        std::snprintf(base, sizeof base, "D%03d", n);
        write(m.host("C:\\ARCHIVE") / (std::string(base) + ".HDR"),
              std::string("obj_name=Entry ") + base + ":\r\ndoc_type=48:\r\ntype_id=TEXT:\r\ncontents=" + base +
                  ".TXT:\r\n");
        write(m.host("C:\\ARCHIVE") / (std::string(base) + ".TXT"), "x");
    }
    start();
    open_archive();
    ASSERT_EQ(m.items(kArchive).size(), 100u);
    ASSERT_EQ(m.message(), "");
    // The sender has its answer while the box is still up.
    EXPECT_THAT(send(kArrival, in_archive("MINUTES.HDR", "Minutes")), ElementsAre(444));
    EXPECT_EQ(m.message(), " Office archive|This window is full. A window cannot contain more than 100 items.");
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    EXPECT_TRUE(m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "desktop_arrival_window_full.png").ok());
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(m.message(), "");
    EXPECT_EQ(m.items(kArchive).size(), 100u);
    EXPECT_THAT(titles(m.items(kArchive)), Not(Contains("Minutes")));
}

TEST_F(Notices, ADepartureRemovesTheItemAndAnUnknownDosNameIsAnsweredWith326) {
    start();
    open_archive();
    const POINT price_list = m.item(kArchive, "Price list").centre;
    ASSERT_OK(m.driver().click_in(kArchive, price_list.x, price_list.y));
    ASSERT_THAT(m.selected(kArchive), ElementsAre("Price list"));
    ASSERT_TRUE(delete_enabled(kArchive));
    EXPECT_THAT(send(kDeparture, in_archive("NOSUCH.HDR", "No such")), ElementsAre(326));
    EXPECT_THAT(send(kDeparture, in_archive("PRICE_LI.HDR", "Price list")), ElementsAre(326, 0));
    EXPECT_THAT(titles(m.items(kArchive)), Not(Contains("Price list")));
    EXPECT_FALSE(delete_enabled(kArchive));
    // Gone is gone.
    EXPECT_THAT(send(kDeparture, in_archive("PRICE_LI.HDR", "Price list")), ElementsAre(326, 0, 326));
    EXPECT_EQ(m.message(), "");
}

TEST_F(Notices, ADepartureOfADocumentBeingEditedIsAnswered304AndBringsTheEditorForward) {
    start();
    ASSERT_OK(m.open_at(kDesktop, 0, 1));
    ASSERT_THAT(m.titles_of_class("Notepad"), ElementsAre(kToDoEditor));
    ASSERT_THAT(m.busy(kDesktop), ElementsAre("To do"));
    // The desktop in front: the editor is under it.
    ASSERT_OK(m.driver().click_in(kDesktop, 600, 400));
    char active[81] = {};
    GetWindowText(GetActiveWindow(), active, sizeof active);
    ASSERT_STREQ(active, "Ordano Desktop of: demo");
    EXPECT_THAT(send(kDeparture, document(kLocationDesktop, 0, "TO_DO.HDR", "To do")), ElementsAre(304));
    GetWindowText(GetActiveWindow(), active, sizeof active);
    EXPECT_STREQ(active, kToDoEditor);
    EXPECT_THAT(m.busy(kDesktop), ElementsAre("To do"));
    // Minimized, it comes back as it was.
    ASSERT_OK(m.driver().menu(kToDoEditor, {"System", "Minimize"}));
    const HWND editor = *m.driver().find_window(kToDoEditor);
    ASSERT_TRUE(IsIconic(editor));
    EXPECT_THAT(send(kDeparture, document(kLocationDesktop, 0, "TO_DO.HDR", "To do")), ElementsAre(304, 304));
    EXPECT_FALSE(IsIconic(editor));
    EXPECT_EQ(GetActiveWindow(), editor);
    EXPECT_THAT(titles(m.items(kDesktop)), Contains("To do"));
}

TEST_F(Notices, AStaleBusyMarkIsRemovedWithItsItem) {
    start();
    open_archive();
    mark_busy(kArchive, "Price list");
    ASSERT_THAT(m.busy(kArchive), ElementsAre("Price list"));
    EXPECT_THAT(send(kDeparture, in_archive("PRICE_LI.HDR", "Price list")), ElementsAre(0));
    EXPECT_THAT(titles(m.items(kArchive)), Not(Contains("Price list")));
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
}

// The main window's own icons are no object of the store: a reference that
// names one by its DOS name (none, or a drive's root) finds no item there,
// adds none and opens nothing.
TEST_F(Notices, AReferenceNamingAMainWindowIconFindsNoItem) {
    start();
    const auto desktop_icons = titles(m.items(kDesktop));
    for (const char* name : {"", "C:\\", "*.HDR"}) {
        log.answers.clear();
        const ObjectReference icon = document(kLocationDesktop, 0, name, "Office archive");
        EXPECT_THAT(send(kDeparture, icon), ElementsAre(326)) << name;
        EXPECT_THAT(send(kArrival, icon), ElementsAre(326, 326)) << name;
        EXPECT_THAT(send(kOpenRequest, icon), ElementsAre(326, 326, 0)) << name;
        EXPECT_THAT(m.busy(kDesktop), IsEmpty()) << name;
        EXPECT_THAT(m.titles_of_class("KESTRAND ARCHIVE"), IsEmpty()) << name;
        EXPECT_THAT(m.titles_of_class("Notepad"), IsEmpty()) << name;
        EXPECT_EQ(m.message(), "") << name;
        EXPECT_EQ(titles(m.items(kDesktop)), desktop_icons) << name;
    }
}

// Opening a document leaves its backup copy in the wastebasket; the open
// wastebasket window is told, and shows one item for it however often.
TEST_F(Notices, TheBackupOfAnOpenedDocumentIsAnnouncedToTheOpenWastebasket) {
    start();
    ASSERT_OK(m.open_at(kDesktop, 1, 0));
    ASSERT_THAT(titles(m.items("Wastebasket")), ElementsAre("Old notes"));
    for (int opening = 1; opening <= 2; ++opening) {
        ASSERT_OK(m.open_at(kDesktop, 0, 1));
        ASSERT_THAT(m.titles_of_class("Notepad"), ElementsAre(kToDoEditor)) << "opening " << opening;
        EXPECT_THAT(titles(m.items("Wastebasket")), ElementsAre("Old notes", "To do")) << "opening " << opening;
        EXPECT_THAT(m.selected("Wastebasket"), ElementsAre("To do"));
        ASSERT_OK(m.driver().menu(kToDoEditor, {"File", "Exit"}));
        ASSERT_OK(m.driver().advance(100));
    }
    EXPECT_EQ(m.message(), "");
}

// Memory running out at any step of an arrival (the sender's block, the
// desktop's copy, the new item) loses nothing and leaves no half item: the
// notice is shown once or not at all, and the next one shows it.
TEST_F(Notices, AnArrivalWithoutMemoryAtAnyStepShowsTheObjectOnceOrNotAtAll) {
    start();
    open_archive();
    const std::size_t before = m.items(kArchive).size();
    for (int nth = 1;; ++nth) {
        ASSERT_LT(nth, 50) << "the faults never ended";
        log.answers.clear();
        m.machine().faults().arm(winsys::FaultPlan{mask_of(winsys::FaultOp::allocation), nth});
        const std::vector<LRESULT> answers = send(kArrival, in_archive("MINUTES.HDR", "Minutes"));
        const bool hit = m.machine().faults().hit();
        m.machine().faults().disarm();
        const std::string when = "allocation " + std::to_string(nth) + " failing";
        ASSERT_EQ(answers.size(), 1u) << when;
        const auto shown = titles(m.items(kArchive));
        const auto count = std::count(shown.begin(), shown.end(), "Minutes");
        if (!hit) {
            EXPECT_EQ(answers[0], 0) << when;
            EXPECT_EQ(count, 1) << when;
            EXPECT_GE(nth, 3) << "the faults never fired";
            break;
        }
        EXPECT_EQ(count, 0) << when;
        // No block for the sender; no copy for the desktop; no record for the item, said as a creation failure.
        EXPECT_THAT(answers[0], ::testing::AnyOf(kNoBlock, 307, 0)) << when;
        if (answers[0] == 0) {
            EXPECT_THAT(m.message(), ::testing::StartsWith("Creating Minutes|")) << when;
            ASSERT_OK(m.driver().press("OK"));
        }
        EXPECT_EQ(m.message(), "") << when;
        ASSERT_EQ(m.items(kArchive).size(), before) << when;
    }
}

// Every text of the reference fills its field, without a NUL, and the block
// goes on with more text: each is read to its width and no further.
TEST_F(Notices, AReferenceWithoutEndsIsReadWithinItsFields) {
    start();
    open_archive();
    ObjectReference full = in_archive("", "");
    std::memcpy(full.contents, "MINUTES1.TXTQ", 13);
    std::memcpy(full.type_id, "TEXTTEXTTEXTTEX", 15);
    std::memcpy(full.header_name, "MINUTES1.HDRQ", 13);
    std::memcpy(full.obj_name, "Minutes of the meetingsQQ", 25);
    // The archive's top level has an empty path: only a place nobody shows fills it.
    ObjectReference nowhere = full;
    std::memset(nowhere.path, 'P', sizeof nowhere.path);
    EXPECT_THAT(send(kArrival, nowhere, 0, 200), ElementsAre(328));
    EXPECT_THAT(send(kDeparture, nowhere, 0, 200), ElementsAre(328, 328));

    EXPECT_THAT(send(kArrival, full, 0, 200), ElementsAre(328, 328, 0));
    EXPECT_EQ(m.items(kArchive).back().title, "Minutes of the meetingsQ");
    // Its DOS name was cut at twelve: the departure finds it by the same cut.
    EXPECT_THAT(send(kDeparture, full, 0, 200), ElementsAre(328, 328, 0, 0));
    EXPECT_THAT(titles(m.items(kArchive)), Not(Contains("Minutes of the meetingsQ")));
    EXPECT_EQ(m.message(), "");
}

} // namespace
} // namespace ordano::testing
