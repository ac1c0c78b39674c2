// The rules of the entry list and of the replacement-window search, as tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks/application_entries.h"
#include "hooks/replacement_window.h"

namespace ordano::hooks {
namespace {

// Checks how the entry list picks an entry by window, cursor or program, and which window
// find_replacement picks for a destroyed one. The list tests fill a fresh ApplicationEntries
// through entry(), which sends the path through program_name, so entries hold the shortened name
// that of_program has to match. The replacement test hands the search plain rows of windows. No
// state passes from one test to another.
ApplicationEntry entry(HWND window, WORD item, WORD flags, const char* program = "C:\\WINDOWS\\NOTEPAD.EXE") {
    ApplicationEntry e;
    e.window = window;
    e.item = item;
    e.flags = flags;
    e.program = program_name(program);
    return e;
}

TEST(ApplicationEntries, WhichEntryRemovalTakes) {
    // Window 10: item 1 plain, item 2 reporting and released, item 3 reporting.
    ApplicationEntries list;
    list.add(entry(10, 1, 0));
    list.add(entry(10, 2, kReportsMinimize | kReleased));
    list.add(entry(10, 3, kReportsMinimize));
    list.add(entry(20, 4, kReportsMinimize));
    struct Case {
        bool remove, released;
        WORD item; // 0: none
    };
    // With both flags false the reporting entry 3 is expected although plain entry 1 was added
    // first. Asking for a released entry gives 2 whatever remove says.
    for (const Case c : {Case{false, false, 3}, Case{true, false, 1}, Case{true, true, 2}, Case{false, true, 2}}) {
        SCOPED_TRACE(std::to_string(c.remove) + std::to_string(c.released));
        const ApplicationEntry* e = list.to_remove(10, c.remove, c.released);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->item, c.item);
    }
    EXPECT_EQ(list.to_remove(30, true, false), nullptr);
    // Reuse needs a released entry: window 10 has item 2, while window 20's single entry is not
    // released and gives null.
    EXPECT_EQ(list.reusable(10)->item, 2);
    EXPECT_EQ(list.reusable(20), nullptr);
    EXPECT_EQ(list.minimize_reporter(10)->item, 3) << "a released entry was reported already";
    EXPECT_TRUE(list.any_released());
}

TEST(ApplicationEntries, TheCursorWalksEveryEntryAndEndsAtZero) {
    ApplicationEntries list;
    for (WORD item : {7, 8, 9}) list.add(entry(static_cast<HWND>(item * 10), item, 0));
    std::vector<WORD> seen;
    WORD cursor = 0;
    // Zero both starts the walk and ends it, so the body has to run once before the test. An entry
    // whose handle was 0 would cut the walk short.
    do {
        const ApplicationEntry* e = list.after(cursor);
        cursor = e != nullptr ? e->handle : 0;
        if (e != nullptr) seen.push_back(e->item);
    } while (cursor != 0);
    EXPECT_EQ(seen, (std::vector<WORD>{7, 8, 9}));
    const WORD second = list.after(list.after(0)->handle)->handle;
    list.remove(second);
    EXPECT_EQ(list.after(second), nullptr) << "a removed cursor ends the walk";
}

TEST(ApplicationEntries, ProgramsAreFoundByTheirFileNameWithoutRegardToCase) {
    ApplicationEntries list;
    list.add(entry(10, 1, 0, "C:\\WINDOWS\\NOTEPAD.EXE"));
    list.add(entry(20, 2, 0, "D:LONGPROGRAMNAME.EXE"));
    struct Case {
        const char* path;
        HWND window;
    };
    // Names are compared whole, so NOTEPAD without its extension finds nothing.
    // LONGPROGRAMNAME.EXE is kept as its first 12 characters, so LONGPROGRAMN and the full name
    // both reach window 20.
    for (const Case c : {Case{"notepad.exe", 10}, Case{"c:\\other\\Notepad.Exe", 10}, Case{"NOTEPAD", 0},
                         Case{"LONGPROGRAMN", 20}, Case{"longprogramname.exe", 20}, Case{"", 0}}) {
        SCOPED_TRACE(c.path);
        const ApplicationEntry* e = list.of_program(c.path);
        EXPECT_EQ(e != nullptr ? e->window : 0, c.window);
    }
    EXPECT_STREQ(program_name("X:\\A\\ABCDEFGHIJKLMNOP.EXE").data(), "ABCDEFGHIJKL");
}

TEST(ReplacementWindow, BothRulesOfTheSearch) {
    // Task 1 is the desktop's; the program's task is 2.
    struct Case {
        const char* what;
        std::vector<ListedWindow> list;
        BYTE type;
        HWND found;
    };
    const ListedWindow destroyed_plain{50, 0, 2, false, "Splash"};
    const ListedWindow destroyed_menu{50, 0, 2, true, "Main"};
    // In the third case 45 wins over 40 because it is the nearest before 50, and 60 comes too late
    // in the list. In the fourth, the desktop's 45 gives 0 and the search does not go on to 40.
    const std::vector<Case> cases = {
        {"a main window of the same task, wherever it is",
         {destroyed_plain, {60, 0, 3, true, "Other"}, {70, 0, 2, true, "Main"}}, 'W', 70},
        {"not a child, a window without a menu, or a # class",
         {{61, 9, 2, true, "Child"}, {62, 0, 2, false, "Bare"}, {63, 0, 2, true, "#32770"}, destroyed_plain},
         'D', 0},
        {"none in the task: the last main window before it, of any task",
         {{40, 0, 3, true, "Far"}, {45, 0, 4, true, "Near"}, destroyed_plain, {60, 0, 5, true, "After"}}, 'W', 45},
        {"but not the desktop's",
         {{40, 0, 3, true, "Far"}, {45, 0, 1, true, "Desktop"}, destroyed_plain}, 'W', 0},
        {"not for a window that had a menu", {{45, 0, 4, true, "Near"}, destroyed_menu}, 'W', 0},
        {"not for a DOS program", {{45, 0, 4, true, "Near"}, destroyed_plain}, 'D', 0},
        {"a window that is not listed has none", {{45, 0, 4, true, "Near"}}, 'W', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(find_replacement(c.list, 50, c.type, 1), c.found);
    }
}

} // namespace
} // namespace ordano::hooks
