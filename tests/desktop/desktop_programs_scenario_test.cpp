// Programs started from the desktop, as a person starts them: a document
// opened in its editor and followed until the editor ends, new files offered,
// several documents opened in turn, tools with keys, and what is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <sstream>

#include "config/system/system_records.h"
#include "shared/field_copy.h"
#include "shared/object_reference.h"
#include "tests/desktop/program_scenarios.h"
#include "tests/support/scratch_dir.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr char kNotepad[] = "Notepad";
constexpr char kToDoEditor[] = "Notepad - TO_DO.TXT";

struct Started : StartedDesktop {
    explicit Started(const std::string& tools = "") : StartedDesktop({}, tools) {}
    // The desktop's stored items begin on its second row: "To do" first.
    winsys::driver::Outcome open_to_do() { return open_at(kDesktop, 0, 1); }
};

TEST(DesktopPrograms, ADocumentOpensInItsEditorAndClosesWithIt) {
    Started m;
    const std::string accessed_before = header_value(m, "C:\\USERS\\DEMO\\DESKTOP", "To do", "accessed_date");
    const std::string modified_before = header_value(m, "C:\\USERS\\DEMO\\DESKTOP", "To do", "modified_date");
    ASSERT_TRUE(m.driver().advance(3000).ok());
    ASSERT_TRUE(m.open_to_do().ok());
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre(kToDoEditor));
    char title[81] = {};
    GetWindowText(GetActiveWindow(), title, sizeof title);
    EXPECT_STREQ(title, kToDoEditor);

    // While the editor runs, opening the item again only brings it forward.
    ASSERT_TRUE(m.driver().click_in(kDesktop, 600, 400).ok());
    ASSERT_TRUE(m.open_to_do().ok());
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre(kToDoEditor));
    GetWindowText(GetActiveWindow(), title, sizeof title);
    EXPECT_STREQ(title, kToDoEditor);

    ASSERT_TRUE(m.driver().key("ctrl+end").ok());
    ASSERT_TRUE(m.driver().type("- buy stamps").ok());
    ASSERT_OK(m.driver().menu(kToDoEditor, {"File", "Save"}));
    ASSERT_OK(m.driver().menu(kToDoEditor, {"File", "Exit"}));
    EXPECT_THAT(m.titles_of_class(kNotepad), IsEmpty());
    ASSERT_TRUE(m.driver().advance(100).ok());
    EXPECT_EQ(m.message(), "");

    EXPECT_THAT(read_host_file(m.host("C:\\USERS\\DEMO\\DESKTOP\\TO_DO.TXT")), HasSubstr("- buy stamps"));
    EXPECT_NE(header_value(m, "C:\\USERS\\DEMO\\DESKTOP", "To do", "modified_date"), modified_before);
    EXPECT_NE(header_value(m, "C:\\USERS\\DEMO\\DESKTOP", "To do", "accessed_date"), accessed_before);
    EXPECT_EQ(header_value(m, "C:\\USERS\\DEMO\\DESKTOP", "To do", "modified_uid_name"), "demo");

    // No longer busy: it opens again in a new editor.
    ASSERT_TRUE(m.open_to_do().ok());
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre(kToDoEditor));
}

TEST(DesktopPrograms, NewFilesSavedBesideTheDocumentAreOfferedForImport) {
    Started m;
    ASSERT_TRUE(m.driver().advance(3000).ok());
    ASSERT_TRUE(m.open_to_do().ok());
    ASSERT_OK(m.driver().menu(kToDoEditor, {"File", "Save As..."}));
    ASSERT_TRUE(m.driver().key("home shift+end").ok());
    ASSERT_TRUE(m.driver().type("CALLS.TXT").ok());
    ASSERT_TRUE(m.driver().key("enter").ok());
    ASSERT_OK(m.driver().menu("Notepad - CALLS.TXT", {"File", "Exit"}));
    ASSERT_TRUE(m.driver().advance(100).ok());
    EXPECT_EQ(m.message(), "Closing To do|You have created new files with this editor or service. Do you want to import the new files?");
    ASSERT_TRUE(m.driver().press("No").ok());
    EXPECT_EQ(m.message(), "");
}

TEST(DesktopPrograms, ExitIsRefusedWhileAnEditorRuns) {
    Started m;
    ASSERT_TRUE(m.open_at(kDesktop, 0, 0).ok());
    ASSERT_TRUE(m.open_at("Office archive", 0, 0).ok());
    ASSERT_TRUE(m.open_at("Letters [Section]", 0, 0).ok());
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre("Notepad - LETTER_T.TXT"));
    // The desktop comes forward where the editor does not cover it.
    ASSERT_OK(m.driver().click_in(kDesktop, 700, 500));
    ASSERT_OK(m.driver().menu(kDesktop, {"Actions", "Exit..."}));
    ASSERT_TRUE(m.driver().press("OK").ok());
    EXPECT_EQ(m.message(),
              "Window still open:  Notepad - LETTER_T.TXT|Ordano cannot do this while windows are still open.");
    ASSERT_TRUE(m.driver().press("OK").ok());
    char title[81] = {};
    GetWindowText(GetActiveWindow(), title, sizeof title);
    EXPECT_STREQ(title, "Notepad - LETTER_T.TXT");
    EXPECT_THAT(m.titles_of_class("KESTRAND ARCHIVE"), ElementsAre("Letters [Section]", "Office archive"));
    // Once the editor has gone the windows close and the desktop ends.
    ASSERT_OK(m.driver().menu("Notepad - LETTER_T.TXT", {"File", "Exit"}));
    ASSERT_TRUE(m.driver().advance(100).ok());
    ASSERT_OK(m.driver().menu(kDesktop, {"Actions", "Exit..."}));
    ASSERT_TRUE(m.driver().press("OK").ok());
    EXPECT_EQ(m.main_window(), 0);
}

TEST(DesktopPrograms, SelectedDocumentsOpenOneAfterTheOther) {
    Started m;
    ASSERT_TRUE(m.open_at(kDesktop, 0, 0).ok());
    ASSERT_TRUE(m.open_at("Office archive", 0, 0).ok());
    ASSERT_TRUE(m.click_at("Letters [Section]", 0, 0).ok());
    ASSERT_TRUE(m.driver().key_down("shift").ok());
    ASSERT_TRUE(m.click_at("Letters [Section]", 1, 0).ok());
    ASSERT_TRUE(m.driver().key_up("shift").ok());
    ASSERT_OK(m.driver().menu("Letters [Section]", {"Actions", "Open"}));
    // Each editor waited for the one before; both are followed to their end.
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre("Notepad - REPLY_TO.TXT", "Notepad - LETTER_T.TXT"));
    for (const char* editor : {"Notepad - REPLY_TO.TXT", "Notepad - LETTER_T.TXT"}) {
        ASSERT_OK(m.driver().menu(editor, {"File", "Exit"}));
        ASSERT_TRUE(m.driver().advance(100).ok());
    }
    EXPECT_THAT(m.titles_of_class(kNotepad), IsEmpty());
    const auto closed = m.driver().menu("Letters [Section]", {"System", "Close"});
    ASSERT_TRUE(closed.ok()) << closed.error();
    EXPECT_THAT(m.titles_of_class("KESTRAND ARCHIVE"), ElementsAre("Office archive"));
}

// Tools: one that plays keys into NOTEPAD.EXE, one naming no program, one too long.
const std::string kTools = "command=NOTEPAD.EXE $K{Ctrl+End}Signed Ada LOVELACE:description=Signed:appl_type=W:\r\n"
                           "command=NOSUCH.EXE:description=Missing:appl_type=W:\r\n"
                           "command=NOTEPAD.EXE " + std::string(118, 'x') + ":description=Long:appl_type=W:\r\n";

TEST(DesktopPrograms, AToolPlaysItsKeysIntoTheProgram) {
    Started m(kTools);
    ASSERT_OK(m.driver().menu(kDesktop, {"Tools", "Signed"}));
    const auto notepad = m.driver().find_window("Notepad - (Untitled)");
    ASSERT_TRUE(notepad.has_value()) << m.driver().describe_windows();
    EXPECT_EQ(child_text_after_waiting(m, *notepad, "Signed Ada LOVELACE"), "Signed Ada LOVELACE");
    EXPECT_EQ(m.message(), "");
}

TEST(DesktopPrograms, AMissingProgramGetsTheStartErrorBox) {
    Started m(kTools);
    ASSERT_OK(m.driver().menu(kDesktop, {"Tools", "Missing"}));
    EXPECT_EQ(m.message(), "Cannot run Application|\"NOSUCH.EXE\"\r\rFile or directory does not exist.");
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    EXPECT_TRUE(m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "desktop_start_error.png").ok());
    ASSERT_TRUE(m.driver().press("OK").ok());
    EXPECT_EQ(m.message(), "");
}

TEST(DesktopPrograms, ACommandTooLongStartsNothing) {
    Started m(kTools);
    ASSERT_OK(m.driver().menu(kDesktop, {"Tools", "Long"}));
    EXPECT_THAT(m.message(), HasSubstr("|The specified command is too long."));
    ASSERT_TRUE(m.driver().press("OK").ok());
    EXPECT_THAT(m.titles_of_class(kNotepad), IsEmpty());
}

// A print-switch tool only sets the default printer; the desktop's end puts the kept one back.
TEST(DesktopPrograms, APrintSwitchToolSetsThePrinterUntilTheDesktopEnds) {
    DesktopMachine plain;
    add_office_printer();
    add_tools(plain, "command=\"/ps Office,LPT2:\":description=Office printer:appl_type=W:\r\n"
                     "command=\"/ps Office,COM1:\":description=Wrong port:appl_type=W:\r\n");
    install_key_table(plain);
    ASSERT_OK(plain.driver().start("C:\\ORDANO\\ORDANO.EXE"));
    ASSERT_OK(plain.driver().menu(kDesktop, {"Tools", "Wrong port"}));
    EXPECT_EQ(plain.message(), "Printing /ps Office,COM1:|Incorrect print command.");
    ASSERT_OK(plain.driver().press("OK"));
    EXPECT_EQ(default_printer(), "Draft,EPSON9,LPT1:");
    ASSERT_OK(plain.driver().menu(kDesktop, {"Tools", "Office printer"}));
    EXPECT_EQ(plain.message(), "");
    EXPECT_EQ(default_printer(), "Office,HPPCL,LPT2:");
    ASSERT_OK(plain.driver().menu(kDesktop, {"Actions", "Exit..."}));
    ASSERT_OK(plain.driver().press("OK"));
    EXPECT_EQ(default_printer(), "Draft,EPSON9,LPT1:");
}

// Search hands the search program a command file of the selected items, or of the window.
TEST(DesktopPrograms, SearchWritesTheCommandFileOfTheSelection) {
    Started m;
    ASSERT_OK(m.click_at(kDesktop, 0, 1));
    ASSERT_OK(m.driver().menu(kDesktop, {"Actions", "Search..."}));
    EXPECT_EQ(m.message(), "");
    const std::string selected = read_host_file(m.host("C:\\USERS\\DEMO\\KESTSRCH.CMD"));
    EXPECT_EQ(selected, "48:\"TEXT\":\"To do\":\"TO_DO.HDR\":\"C:\\USERS\\DEMO\\DESKTOP\":288:\"\":\r\n");
    ASSERT_OK(m.open_at(kDesktop, 0, 0));
    ASSERT_OK(m.driver().menu("Office archive", {"Actions", "Search..."}));
    EXPECT_THAT(read_host_file(m.host("C:\\USERS\\DEMO\\KESTSRCH.CMD")), HasSubstr("Office archive"));
}

// A document dropped on the printer is printed by its editor (here without a
// print command: its open command), and followed like any start.
TEST(DesktopPrograms, ADocumentDroppedOnThePrinterGoesToItsEditor) {
    Started m;
    const POINT from = DesktopMachine::grid_point(0, 1);
    const POINT to = DesktopMachine::grid_point(3, 0);
    ASSERT_OK(m.driver().mouse_down_in(kDesktop, from.x, from.y));
    for (int n = 1; n <= 6; ++n) ASSERT_OK(m.driver().mouse_move_in(kDesktop, from.x + n, from.y));
    ASSERT_OK(m.driver().mouse_move_in(kDesktop, to.x, to.y));
    ASSERT_OK(m.driver().mouse_up_in(kDesktop, to.x, to.y));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre(kToDoEditor));
    ASSERT_OK(m.driver().menu(kToDoEditor, {"File", "Exit"}));
    ASSERT_OK(m.driver().advance(100));
    EXPECT_EQ(m.message(), "");
    // No longer busy: a double click opens it again.
    ASSERT_OK(m.open_to_do());
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre(kToDoEditor));
}

// The search program asks for a document no window shows (message 1029): it
// opens in its editor from a window never shown, and is closed at its end.
TEST(DesktopPrograms, AnOpenRequestForADocumentNoWindowShows) {
    Started m;
    ObjectReference r{};
    r.location = ordano::kLocationArchive;
    r.archive_no = 1;
    std::strcpy(r.header_name, "PRICE_LI.HDR");
    std::strcpy(r.obj_name, "Price list");
    std::strcpy(r.type_id, "TEXT");
    r.doc_type = 48;
    const std::string modified_before = header_value(m, "C:\\ARCHIVE", "Price list", "modified_date");
    ASSERT_OK(m.driver().advance(3000));
    SendMessage(m.main_window(), 1029, 0, reinterpret_cast<LPARAM>(&r));
    ASSERT_OK(m.driver().wait_idle());
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre("Notepad - PRICE_LI.TXT"));
    EXPECT_THAT(m.titles_of_class("KESTRAND ARCHIVE"), IsEmpty());
    // The desktop does not end while it runs.
    ASSERT_OK(m.driver().click_in(kDesktop, 700, 500));
    ASSERT_OK(m.driver().menu(kDesktop, {"Actions", "Exit..."}));
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(m.message(), "Window still open:  Notepad - PRICE_LI.TXT|Ordano cannot do this while windows are still open.");
    ASSERT_OK(m.driver().press("OK"));
    ASSERT_OK(m.driver().menu("Notepad - PRICE_LI.TXT", {"File", "Exit"}));
    ASSERT_OK(m.driver().advance(100));
    EXPECT_NE(header_value(m, "C:\\ARCHIVE", "Price list", "modified_date"), modified_before);
}

// Run... brings the Start Application dialog up over the desktop's windows,
// disabled meanwhile; a dialog that cannot be made is out of memory, and the
// windows are enabled again after.
TEST(DesktopPrograms, RunWithoutItsDialogSaysOutOfMemory) {
    Started m;
    ASSERT_OK(m.open_at(kDesktop, 0, 0));
    ASSERT_OK(m.driver().menu(kDesktop, {"Tools", "Run..."}));
    EXPECT_EQ(m.message(), "|Out of memory. Try closing some windows.");
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(m.message(), "");
    EXPECT_TRUE(IsWindowEnabled(m.main_window()));
    EXPECT_TRUE(IsWindowEnabled(*m.driver().find_window("Office archive")));
    // Nothing else came up, and the desktop goes on.
    EXPECT_THAT(m.titles_of_class(kNotepad), IsEmpty());
    ASSERT_OK(m.open_to_do());
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre(kToDoEditor));
}

// The window that held a document went while its editor ran, not through its
// close: at the editor's end the desktop says that what it knows of the item
// is wrong, and goes on.
TEST(DesktopPrograms, AHolderWindowGoneByTheEndIsToldOnce) {
    Started m;
    ASSERT_OK(m.open_at(kDesktop, 0, 0));
    ASSERT_OK(m.open_at("Office archive", 0, 0));
    ASSERT_OK(m.open_at("Letters [Section]", 0, 0));
    ASSERT_THAT(m.titles_of_class(kNotepad), ElementsAre("Notepad - LETTER_T.TXT"));
    DestroyWindow(*m.driver().find_window("Letters [Section]"));
    ASSERT_OK(m.driver().wait_idle());
    ASSERT_OK(m.driver().menu("Notepad - LETTER_T.TXT", {"File", "Exit"}));
    ASSERT_OK(m.driver().advance(100));
    EXPECT_EQ(m.message(), "Templates|Ordano has incorrect information about some items. These have been exported "
                           "to DOS. Use View, All+DOS Files to see them. You can re-import them.");
    ASSERT_OK(m.driver().press("OK"));
    ASSERT_OK(m.driver().advance(100));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class(kNotepad), IsEmpty());
    ASSERT_NE(m.main_window(), 0);
    EXPECT_THAT(m.titles_of_class("KESTRAND ARCHIVE"), ElementsAre("Office archive"));
}

// An editor with a command for when it already runs: the second document is
// handed to the running NOTEPAD by keys (File, Open, its path) and no second
// copy starts; both items are followed to that one window's end.
TEST(DesktopPrograms, ARunningEditorGetsItsRunningCommand) {
    DesktopMachineOptions o;
    config::EditorRecord memo{};
    copy_field(memo.name, "Memo pad");
    copy_field(memo.id.type_id, "MEMO");
    memo.id.doc_type = 51;
    memo.docstruct = 'f';
    memo.icon = 41;
    memo.appl_type = 'W';
    copy_field(memo.edit, "NOTEPAD.EXE");
    copy_field(memo.edit2, "NOTEPAD.EXE $K{Alt+F}o$F{Enter}");
    o.user.more_editors = {memo};
    for (const char* name : {"First memo", "Second memo"})
        o.user.more_documents.push_back(demo::DemoDocument{
            .name = name, .file = std::string(name, 1) + "MEMO.TXT", .text = std::string(name) + "\r\n",
            .type = memo.id, .icon = 41});
    StartedDesktop m(o);
    const auto open = [&](const char* title) {
        const POINT at = m.item(kDesktop, title).centre;
        return m.driver().double_click_in(kDesktop, at.x, at.y);
    };
    ASSERT_OK(open("First memo"));
    ASSERT_THAT(m.titles_of_class(kNotepad), ElementsAre("Notepad - FIRST_ME.TXT"));
    ASSERT_OK(m.driver().click_in(kDesktop, 700, 500));
    ASSERT_OK(open("Second memo"));
    for (int waited = 0; waited < 5000 && m.titles_of_class(kNotepad) != std::vector<std::string>{"Notepad - SECOND_M.TXT"};
         waited += 100)
        ASSERT_OK(m.driver().advance(100));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre("Notepad - SECOND_M.TXT"));
    EXPECT_TRUE(m.item(kDesktop, "First memo").busy);
    EXPECT_TRUE(m.item(kDesktop, "Second memo").busy);
    ASSERT_OK(m.driver().advance(1000)); // the playback's end
    ASSERT_OK(m.driver().menu("Notepad - SECOND_M.TXT", {"File", "Exit"}));
    ASSERT_OK(m.driver().advance(100));
    EXPECT_EQ(m.message(), "");
    EXPECT_FALSE(m.item(kDesktop, "First memo").busy);
    EXPECT_FALSE(m.item(kDesktop, "Second memo").busy);
}

// A program that ends while the user carries items cancels the carry: the
// release drops nothing, and the items stay where they were.
TEST(DesktopPrograms, AProgramEndingCancelsADrag) {
    Started m;
    ASSERT_OK(m.open_at(kDesktop, 0, 0));
    ASSERT_OK(m.open_at("Office archive", 0, 0));
    const std::string letters = "Letters [Section]";
    ASSERT_OK(m.open_at(letters, 0, 0));
    const HWND editor = *m.driver().find_window("Notepad - LETTER_T.TXT");
    // The editor moved aside, off the windows below it.
    ASSERT_OK(m.driver().drag(200, 10, 740, 560));
    const POINT from = m.item(letters, "Reply to Mrs Hale").centre;
    ASSERT_OK(m.driver().mouse_down_in(letters, from.x, from.y));
    for (int n = 1; n <= 6; ++n) ASSERT_OK(m.driver().mouse_move_in(letters, from.x + n, from.y));
    ASSERT_TRUE(m.item(letters, "Reply to Mrs Hale").busy); // carried
    PostMessage(editor, WM_CLOSE, 0, 0);
    ASSERT_OK(m.driver().advance(100));
    EXPECT_THAT(m.titles_of_class(kNotepad), IsEmpty());
    EXPECT_FALSE(m.item(letters, "Reply to Mrs Hale").busy);
    const POINT waste = m.item(kDesktop, "Wastebasket").centre;
    ASSERT_OK(m.driver().mouse_move_in(kDesktop, waste.x, waste.y));
    ASSERT_OK(m.driver().mouse_up_in(kDesktop, waste.x, waste.y));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.items(letters).size(), 2u);
    EXPECT_FALSE(m.item(letters, "Reply to Mrs Hale").busy);
    EXPECT_EQ(GetCapture(), HWND{0});
}

// Started as the session's first program, the desktop starts WIN.INI's
// [windows] load programs minimized and its run programs as they come.
TEST(DesktopPrograms, AtASingleTaskStartWinIniProgramsStart) {
    DesktopMachine plain;
    install_key_table(plain);
    WriteProfileString("windows", "load", "CLOCK.EXE");
    WriteProfileString("windows", "run", "NOTEPAD.EXE");
    ASSERT_OK(plain.driver().start("C:\\ORDANO\\ORDANO.EXE"));
    EXPECT_EQ(plain.message(), "");
    const auto clock = plain.driver().find_window("Clock");
    ASSERT_TRUE(clock.has_value()) << plain.driver().describe_windows();
    EXPECT_TRUE(IsIconic(*clock));
    const auto notepad = plain.driver().find_window("Notepad - (Untitled)");
    ASSERT_TRUE(notepad.has_value()) << plain.driver().describe_windows();
    EXPECT_FALSE(IsIconic(*notepad));
}

// A double click in the wastebasket opens nothing: 448, without a caption.
TEST(DesktopPrograms, NothingOpensInTheWastebasket) {
    Started m;
    const POINT waste = m.item(kDesktop, "Wastebasket").centre;
    ASSERT_OK(m.driver().double_click_in(kDesktop, waste.x, waste.y));
    ASSERT_OK(m.open_at("Wastebasket", 0, 0));
    EXPECT_EQ(m.message(), "|You cannot open an item at this location.\rPlease move it to the desktop or archive.");
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_THAT(m.titles_of_class(kNotepad), IsEmpty());
}

// Open on a document and a DOS file that is no program: the document's
// editor starts, the DOS file is not run but offered for import once the
// editor has taken over (the Import dialog, not made yet, says 307).
TEST(DesktopPrograms, ADosFileThatIsNoProgramIsOfferedForImport) {
    Started m;
    write_host_file(m.host("C:\\USERS\\DEMO\\DESKTOP") / "README", "Read me first.\r\n");
    ASSERT_OK(m.driver().menu(kDesktop, {"View", "All + DOS Files"}));
    const POINT readme = m.item(kDesktop, "readme").centre;
    const POINT to_do = m.item(kDesktop, "To do").centre;
    ASSERT_OK(m.driver().click_in(kDesktop, readme.x, readme.y));
    ASSERT_OK(m.driver().key_down("shift"));
    ASSERT_OK(m.driver().click_in(kDesktop, to_do.x, to_do.y));
    ASSERT_OK(m.driver().key_up("shift"));
    ASSERT_OK(m.driver().menu(kDesktop, {"Actions", "Open"}));
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre(kToDoEditor));
    EXPECT_EQ(m.message(), "|Out of memory. Try closing some windows.");
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.busy(kDesktop), ElementsAre("To do"));
}

// Setup's Control starts the control panel (CONTROL.EXE outside OS/2 mode).
TEST(DesktopPrograms, SetupControlStartsTheControlPanel) {
    Started m;
    ASSERT_OK(m.driver().menu(kDesktop, {"Setup", "Control..."}));
    EXPECT_EQ(m.message(), "");
    EXPECT_EQ(active_title(), "Control Panel");
}

// Three text documents on the desktop, one of them in a file without an
// extension (handed to NOTEPAD in upper case with a dot).
DesktopMachineOptions three_documents() {
    DesktopMachineOptions o;
    TypeKey text{};
    copy_field(text.type_id, "TEXT");
    text.doc_type = 48;
    for (const auto& [name, file] : {std::pair{"Agenda", "agenda.txt"}, std::pair{"Budget", "budget"},
                                     std::pair{"Calls", "calls.txt"}})
        o.user.more_documents.push_back(
            demo::DemoDocument{.name = name, .file = file, .text = std::string(name) + "\r\n", .type = text, .icon = 41});
    return o;
}

// Three selected documents open one after the other, each editor waited for.
TEST(DesktopPrograms, ThreeSelectedDocumentsOpenInTurn) {
    StartedDesktop m(three_documents());
    const auto click = [&](const char* title) {
        const POINT at = m.item(kDesktop, title).centre;
        return m.driver().click_in(kDesktop, at.x, at.y);
    };
    ASSERT_OK(click("Agenda"));
    ASSERT_OK(m.driver().key_down("ctrl"));
    ASSERT_OK(click("Budget"));
    ASSERT_OK(click("Calls"));
    ASSERT_OK(m.driver().key_up("ctrl"));
    ASSERT_OK(m.driver().menu(kDesktop, {"Actions", "Open"}));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class(kNotepad),
                ElementsAre("Notepad - CALLS.TXT", "Notepad - BUDGET.", "Notepad - AGENDA.TXT"));
    EXPECT_THAT(m.busy(kDesktop), ::testing::UnorderedElementsAre("Agenda", "Budget", "Calls"));
}

TEST(DesktopPrograms, Screenshot) {
    Started m;
    ASSERT_TRUE(m.open_at(kDesktop, 0, 0).ok());
    ASSERT_TRUE(m.open_at("Office archive", 1, 0).ok());
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    EXPECT_TRUE(m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "desktop_editor_opened.png").ok());
}

} // namespace
} // namespace ordano::testing
