// Opening items as a person does, and what the desktop does when their
// programs end: the search program's open request in a compartment on a
// network drive or for a wastebasket document, a document whose window went
// while its editor ran, a run-or-activate editor minimized, the refusals
// (385, 461), the installer started from Setup, and the new-file scan.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "config/system/system_records.h"
#include "shared/field_copy.h"
#include "shared/object_reference.h"
#include "tests/desktop/program_scenarios.h"
#include "tests/desktop/test_window_program.h"
#include "tests/support/scratch_dir.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr char kNotepad[] = "Notepad";
constexpr char kLetters[] = "Letters [Section]";
constexpr UINT kOpenRequest = 1029;
constexpr char kUserDesktop[] = "C:\\USERS\\DEMO\\DESKTOP";

// An editor of the demo user's beside NOTEPAD's own.
config::EditorRecord editor(const char* name, const char* type_id, INT doc_type, const char* open,
                            const char* print = "") {
    config::EditorRecord e{};
    copy_field(e.name, name);
    copy_field(e.id.type_id, type_id);
    e.id.doc_type = doc_type;
    e.docstruct = 'f';
    e.icon = 41;
    e.appl_type = 'W';
    copy_field(e.edit, open);
    copy_field(e.print, print);
    return e;
}

demo::DemoDocument on_desktop(const char* name, const char* file, const config::EditorRecord& e) {
    return demo::DemoDocument{.name = name, .file = file, .text = std::string(name) + "\r\n", .type = e.id,
                              .icon = 41, .location = kLocationDesktop};
}

// A double click on the item of that title.
winsys::driver::Outcome open_item(DesktopMachine& m, std::string_view window, std::string_view title) {
    const POINT p = m.item(window, title).centre;
    return m.driver().double_click_in(window, p.x, p.y);
}

// --- Test programs ---

LRESULT CALLBACK quitting_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(hwnd, message, wparam, lparam);
}

// WHERE: one window titled with the directory that was current when it started.
int where_main(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    char directory[67] = {};
    winsys::crt::getcwd(directory, sizeof directory);
    const HWND w = make_test_window(instance, "Where", quitting_procedure, directory, WS_OVERLAPPEDWINDOW,
                                   RECT{500, 300, 200, 100}, 0);
    ShowWindow(w, show);
    return run_message_loop();
}

// SLOWPAD: a start-up window without a menu first; typing "m" there opens
// the main window (with a menu) and closes the first, as programs with a
// start-up window do.
LRESULT CALLBACK slowpad_start_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CHAR && wparam == 'm') {
        const HMENU menu = CreateMenu();
        AppendMenu(menu, MF_STRING, 100, "&Work");
        const auto instance = static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE));
        const HWND main = make_test_window(instance, "Slowpad", quitting_procedure, "Slowpad", WS_OVERLAPPEDWINDOW,
                                          RECT{420, 200, 300, 200}, menu);
        ShowWindow(main, SW_SHOW);
        DestroyWindow(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

int slowpad_main(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    const HWND w = make_test_window(instance, "Slowpad start", slowpad_start_procedure, "Slowpad starting",
                                   WS_POPUP | WS_CAPTION | WS_VISIBLE, RECT{500, 40, 200, 100}, 0);
    ShowWindow(w, show);
    return run_message_loop();
}

winsys::modules::ModuleDefinition program(const char* name, winsys::modules::ProgramEntry main) {
    winsys::modules::ModuleDefinition d;
    d.name = name;
    d.file_name = std::string(name) + ".EXE";
    d.kind = winsys::modules::ModuleKind::program;
    d.win_main = main;
    return d;
}

// --- The search program's open request ---

// The archive lies on a network drive, where compartments carry their lock
// field. The search program asks for a letter that no window shows: the
// window made for it never shows, takes the compartment's count and gives it
// back at once; at the editor's end the document is closed in its header.
TEST(DesktopOpening, AnOpenRequestInANetworkCompartmentGivesTheLockBackAndClosesTheDocumentAtTheEnd) {
    const ScratchDir shared;
    std::filesystem::create_directories(shared.path());
    NoticeLog log;
    DesktopMachineOptions o;
    o.machine_ini = "[machine]\nwindows = C:\\WINDOWS\n[drives]\nC = drive_c, fixed\nN = " + shared.path().string() +
                    ", remote\n";
    o.user.archive_directory = "N:\\ARCHIVE";
    o.notices = &log;
    StartedDesktop m(o);
    ASSERT_OK(m.driver().start("C:\\ORDANO\\NOTIFY.EXE"));
    const std::string letters_dir = "N:\\ARCHIVE\\LETTERS";
    ASSERT_TRUE(std::filesystem::is_directory(m.host(letters_dir)));
    const auto lock = [&] { return header_value(m, "N:\\ARCHIVE", "Letters", "ref_count"); };
    const std::string modified_before = header_value(m, letters_dir, "Reply to Mrs Hale", "modified_date");
    ASSERT_OK(m.driver().advance(3000));

    log.pending.push_back(Notice{kOpenRequest, 0,
                                 text_document(kLocationArchive, 1, "LETTERS", "REPLY_TO.HDR", "Reply to Mrs Hale")});
    PostMessage(*m.driver().find_window("Notifier"), WM_COMMAND, kCmdSendNotices, 0);
    ASSERT_OK(m.driver().wait_idle());
    EXPECT_THAT(log.answers, ElementsAre(0));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre("Notepad - REPLY_TO.TXT"));
    EXPECT_THAT(m.titles_of_class("KESTRAND ARCHIVE"), IsEmpty());
    // Nobody has the compartment open while its letter is edited.
    EXPECT_EQ(lock(), "000000");
    EXPECT_EQ(header_value(m, letters_dir, "Reply to Mrs Hale", "accessed_uid_name"), "demo");
    EXPECT_EQ(header_value(m, letters_dir, "Reply to Mrs Hale", "modified_date"), modified_before);

    ASSERT_OK(m.driver().menu("Notepad - REPLY_TO.TXT", {"File", "Exit"}));
    ASSERT_OK(m.driver().advance(100));
    EXPECT_EQ(m.message(), "");
    EXPECT_NE(header_value(m, letters_dir, "Reply to Mrs Hale", "modified_date"), modified_before);
    EXPECT_EQ(header_value(m, letters_dir, "Reply to Mrs Hale", "modified_uid_name"), "demo");
    EXPECT_EQ(lock(), "000000");
    // The compartment can be opened and closed as ever.
    ASSERT_OK(m.open_at(kDesktop, 0, 0));
    ASSERT_OK(open_item(m, kArchive, "Letters"));
    EXPECT_EQ(lock(), "000001");
    ASSERT_OK(m.driver().menu(kLetters, {"System", "Close"}));
    EXPECT_EQ(lock(), "000000");
}

// A document of the wastebasket is not opened: the search program's request
// for it says so with caption 607, and the window made for it goes.
TEST(DesktopOpening, AnOpenRequestForAWastebasketDocumentIsRefused) {
    NoticeLog log;
    StartedDesktop m(DesktopMachineOptions{.notices = &log});
    ASSERT_OK(m.driver().start("C:\\ORDANO\\NOTIFY.EXE"));
    const std::string waste = "C:\\USERS\\DEMO\\WASTE";
    std::string header;
    for (const auto& entry : std::filesystem::directory_iterator(m.host(waste)))
        if (entry.path().extension() == ".HDR") header = entry.path().filename().string();
    ASSERT_FALSE(header.empty());
    log.pending.push_back(Notice{kOpenRequest, 0, text_document(kLocationWastebasket, 0, "", header.c_str(),
                                                                "Old notes")});
    PostMessage(*m.driver().find_window("Notifier"), WM_COMMAND, kCmdSendNotices, 0);
    ASSERT_OK(m.driver().wait_idle());
    EXPECT_THAT(m.message(), StartsWith("Opening Old notes|You cannot open an item at this location."));
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class(kNotepad), IsEmpty());
    EXPECT_THAT(m.titles_of_class("KESTRAND ARCHIVE"), IsEmpty());
}

// --- A program's end ---

// The window that held the document went while its editor ran (not through
// its close): the desktop says its information was wrong, and still closes
// the document, so that the header records the change and nobody is asked
// later who has it open.
TEST(DesktopOpening, ADocumentWhoseWindowWentIsClosedAtItsEditorsEnd) {
    StartedDesktop m;
    const std::string letters_dir = "C:\\ARCHIVE\\LETTERS";
    const std::string modified_before = header_value(m, letters_dir, "Letter to the bank", "modified_date");
    ASSERT_OK(m.driver().advance(3000));
    ASSERT_OK(m.open_at(kDesktop, 0, 0));
    ASSERT_OK(open_item(m, kArchive, "Letters"));
    ASSERT_OK(open_item(m, kLetters, "Letter to the bank"));
    ASSERT_THAT(m.titles_of_class(kNotepad), ElementsAre("Notepad - LETTER_T.TXT"));
    DestroyWindow(*m.driver().find_window(kLetters));
    ASSERT_OK(m.driver().wait_idle());
    ASSERT_OK(m.driver().menu("Notepad - LETTER_T.TXT", {"File", "Exit"}));
    ASSERT_OK(m.driver().advance(100));
    EXPECT_THAT(m.message(), StartsWith("Templates|Ordano has incorrect information about some items."));
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_NE(header_value(m, letters_dir, "Letter to the bank", "modified_date"), modified_before);
    EXPECT_EQ(header_value(m, letters_dir, "Letter to the bank", "modified_uid_name"), "demo");
    EXPECT_EQ(m.message(), "");
}

// A run-or-activate editor reports its window minimized: the item comes
// back (no longer busy, its document closed) while the editor goes on.
TEST(DesktopOpening, AMinimizedRunOrActivateEditorGivesItsItemBack) {
    const config::EditorRecord memo = editor("Memo pad", "MEMO", 51, "/ra NOTEPAD.EXE");
    DesktopMachineOptions o;
    o.user.more_editors = {memo};
    o.user.more_documents = {on_desktop("Memo", "MEMO.TXT", memo)};
    StartedDesktop m(o);
    const std::string modified_before = header_value(m, kUserDesktop, "Memo", "modified_date");
    ASSERT_OK(m.driver().advance(3000));
    ASSERT_OK(open_item(m, kDesktop, "Memo"));
    ASSERT_THAT(m.titles_of_class(kNotepad), ElementsAre("Notepad - MEMO.TXT"));
    EXPECT_THAT(m.busy(kDesktop), ElementsAre("Memo"));
    ASSERT_OK(m.driver().menu("Notepad - MEMO.TXT", {"System", "Minimize"}));
    ASSERT_OK(m.driver().advance(100));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.busy(kDesktop), IsEmpty());
    EXPECT_THAT(m.selected(kDesktop), ElementsAre("Memo"));
    EXPECT_NE(header_value(m, kUserDesktop, "Memo", "modified_date"), modified_before);
    const auto notepad = m.driver().find_window("Notepad - MEMO.TXT");
    ASSERT_TRUE(notepad.has_value());
    EXPECT_TRUE(IsIconic(*notepad));
    // The desktop may end now, the editor running: the session ends with it.
    ASSERT_OK(m.driver().menu(kDesktop, {"Actions", "Exit..."}));
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(m.main_window(), 0);
    EXPECT_FALSE(m.driver().find_window("Notepad - MEMO.TXT").has_value());
}

// An editor whose window has no menu yet (a start-up window) runs when a
// second document is opened with its run-or-activate command: the desktop
// does not bring that window forward but waits for the editor's next
// window, and the document is tied to it, as the first one is.
TEST(DesktopOpening, ADocumentForAnEditorWithoutAMenuYetFollowsItsNextWindow) {
    const config::EditorRecord slow = editor("Slow pad", "SLOW", 55, "/ra SLOWPAD.EXE");
    DesktopMachineOptions o;
    o.programs = {program("SLOWPAD", &slowpad_main)};
    o.user.more_editors = {slow};
    o.user.more_documents = {on_desktop("Alpha", "ALPHA.TXT", slow), on_desktop("Beta", "BETA.TXT", slow)};
    StartedDesktop m(o);
    const std::string alpha_before = header_value(m, kUserDesktop, "Alpha", "modified_date");
    const std::string beta_before = header_value(m, kUserDesktop, "Beta", "modified_date");
    ASSERT_OK(m.driver().advance(3000));
    ASSERT_OK(open_item(m, kDesktop, "Alpha"));
    ASSERT_THAT(m.titles_of_class("Slowpad start"), ElementsAre("Slowpad starting"));
    ASSERT_OK(m.driver().click_in(kDesktop, 300, 500));
    ASSERT_OK(open_item(m, kDesktop, "Beta"));
    EXPECT_EQ(m.message(), "");
    // No second copy, and the start-up window stays behind.
    EXPECT_THAT(m.titles_of_class("Slowpad start"), ElementsAre("Slowpad starting"));
    EXPECT_EQ(GetActiveWindow(), m.main_window());
    EXPECT_THAT(m.busy(kDesktop), ElementsAre("Alpha", "Beta"));

    const HWND start_up = *m.driver().find_window("Slowpad starting");
    // The user brings it forward (the desktop covers the screen), as the task list does.
    SetActiveWindow(start_up);
    ASSERT_OK(m.driver().wait_idle());
    ASSERT_EQ(GetActiveWindow(), start_up);
    ASSERT_OK(m.driver().type("m"));
    ASSERT_THAT(m.titles_of_class("Slowpad"), ElementsAre("Slowpad"));
    EXPECT_THAT(m.titles_of_class("Slowpad start"), IsEmpty());
    EXPECT_THAT(m.busy(kDesktop), ElementsAre("Alpha", "Beta"));

    // Its end gives both documents back, each closed.
    ASSERT_OK(m.driver().menu("Slowpad", {"System", "Close"}));
    ASSERT_OK(m.driver().advance(100));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.busy(kDesktop), IsEmpty());
    EXPECT_NE(header_value(m, kUserDesktop, "Alpha", "modified_date"), alpha_before);
    EXPECT_NE(header_value(m, kUserDesktop, "Beta", "modified_date"), beta_before);
}

// --- Refusals ---

// A document whose editor is not set up names the editor its header records,
// when opened; printing names the document alone. An editor with neither a
// print nor an open command cannot print.
TEST(DesktopOpening, UnknownEditorsAndEditorsWithoutCommandsAreRefused) {
    const config::EditorRecord silent = editor("Silent", "SILENT", 52, "");
    DesktopMachineOptions o;
    o.user.more_editors = {silent};
    o.user.more_documents = {on_desktop("Hushed", "HUSHED.TXT", silent)};
    StartedDesktop m(o, "", [](DesktopMachine& d) {
        write_host_file(d.host(kUserDesktop) / "SHEET.HDR",
                        "obj_name=Sheet:\r\ndoc_type=48:\r\ntype_id=CALC:\r\nicon_id=41:\r\ncontents=SHEET.CLC:\r\n"
                        "editor_desc=Calc 2.0:\r\n");
        write_host_file(d.host(kUserDesktop) / "SHEET.CLC", "1,2,3\r\n");
    });
    ASSERT_OK(open_item(m, kDesktop, "Sheet"));
    EXPECT_THAT(m.message(), StartsWith("Opening Sheet (Calc 2.0)|Editor not set up in Ordano."));
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_THAT(m.busy(kDesktop), IsEmpty());

    ASSERT_OK(drag_between(m, kDesktop, m.item(kDesktop, "Sheet").centre, kDesktop, m.item(kDesktop, "Printer").centre));
    EXPECT_THAT(m.message(), StartsWith("Printing Sheet|Editor not set up in Ordano."));
    ASSERT_OK(m.driver().press("OK"));

    ASSERT_OK(drag_between(m, kDesktop, m.item(kDesktop, "Hushed").centre, kDesktop, m.item(kDesktop, "Printer").centre));
    EXPECT_EQ(m.message(), "Printing Hushed|No print command is specified for this editor.");
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_THAT(m.busy(kDesktop), IsEmpty());
    EXPECT_THAT(m.titles_of_class(kNotepad), IsEmpty());
    EXPECT_EQ(m.message(), "");
}

// --- Setup programs ---

// Install and Editors start the installer from the desktop's directory,
// Editors with the user's name for the command parser: "$" and "?" each
// after a "$", so that the name arrives as it is.
TEST(DesktopOpening, SetupStartsTheInstallerWithTheUsersName) {
    DesktopMachineOptions o;
    o.user.name = "ann$?";
    o.user.directory = "C:\\USERS\\ANN";
    StartedDesktop m(o, "", [](DesktopMachine& d) {
        // This machine's installer is a program whose window shows its command line.
        std::filesystem::copy_file(d.host("C:\\ORDANO\\WINDOWER.EXE"), d.host("C:\\ORDANO") / "INSTALL.EXE",
                                   std::filesystem::copy_options::overwrite_existing);
    });
    ASSERT_OK(m.driver().menu(kDesktop, {"Setup", "Editors..."}));
    EXPECT_EQ(m.message(), "");
    EXPECT_TRUE(m.driver().find_window("ann$?").has_value()) << m.driver().describe_windows();

    // Without a name the installer shows nothing; what matters is that it ran from there.
    std::filesystem::remove(m.host("C:\\ORDANO\\INSTALL.EXE"));
    ASSERT_OK(m.driver().click_in(kDesktop, 700, 500));
    ASSERT_OK(m.driver().menu(kDesktop, {"Setup", "Install..."}));
    EXPECT_EQ(m.message(), "Cannot run Application|\"C:\\ORDANO\\install.exe\"\r\rFile or directory does not exist.");
    ASSERT_OK(m.driver().press("OK"));
}

// --- Tools and the printer ---

// A tool given with a drive and "\\" starts with its program's directory current.
TEST(DesktopOpening, AToolWithADrivePathStartsInItsProgramsDirectory) {
    DesktopMachineOptions o;
    o.programs = {program("WHERE", &where_main)};
    StartedDesktop m(o, "command=\"C:\\TOOLS\\WHERE.EXE\":description=Where:appl_type=W:\r\n",
                     [](DesktopMachine& d) {
                         std::filesystem::create_directories(d.host("C:\\") / "TOOLS");
                         std::filesystem::copy_file(d.host("C:\\ORDANO\\WHERE.EXE"), d.host("C:\\TOOLS") / "WHERE.EXE");
                     });
    ASSERT_OK(m.driver().menu(kDesktop, {"Tools", "Where"}));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class("Where"), ElementsAre("C:\\TOOLS"));
}

// Search cannot write its command file (a directory has its name): the
// failure is told as an opening's, and the search program does not start.
TEST(DesktopOpening, SearchWithoutItsCommandFileSaysSoAndStartsNothing) {
    StartedDesktop m({}, "", [](DesktopMachine& d) {
        std::filesystem::create_directories(d.host("C:\\USERS\\DEMO") / "KESTSRCH.CMD");
    });
    ASSERT_OK(m.driver().menu(kDesktop, {"Actions", "Search..."}));
    EXPECT_EQ(m.message(), "Opening|Ordano cannot write the command file.");
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(m.message(), "");
    EXPECT_EQ(active_title(), "Ordano Desktop of: demo");
}

// A print-switch tool's printer stays the default until the session ends;
// when Windows ends, the kept printer is written back.
TEST(DesktopOpening, ATemporaryPrinterIsGivenBackWhenWindowsEnds) {
    StartedDesktop m({}, "command=\"/ps Office,LPT2:\":description=Office printer:appl_type=W:\r\n",
                     [](DesktopMachine&) { add_office_printer(); });
    ASSERT_OK(m.driver().menu(kDesktop, {"Tools", "Office printer"}));
    ASSERT_EQ(default_printer(), "Office,HPPCL,LPT2:");
    EXPECT_TRUE(m.driver().exit_windows());
    EXPECT_TRUE(m.driver().session_over());
    EXPECT_EQ(default_printer(), "Draft,EPSON9,LPT1:");
}

// --- The new-file scan ---

// Only what the program made counts: entries older than its start, headers
// and the files of items are no new files.
TEST(DesktopOpening, TheNewFileScanSkipsOlderEntriesHeadersAndItems) {
    StartedDesktop m;
    ASSERT_OK(m.driver().advance(3000));
    ASSERT_OK(m.open_at(kDesktop, 0, 1));
    ASSERT_THAT(m.titles_of_class(kNotepad), ElementsAre("Notepad - TO_DO.TXT"));
    const auto folder = m.host(kUserDesktop);
    write_host_file(folder / "OLD.TXT", "made long ago\r\n");
    // 1 January 1981, before any start on this machine.
    std::filesystem::last_write_time(
        folder / "OLD.TXT",
        std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(347155200))));
    write_host_file(folder / "STRAY.HDR", "obj_name=Stray:\r\n");
    ASSERT_OK(m.driver().key("ctrl+end"));
    ASSERT_OK(m.driver().type("- done"));
    ASSERT_OK(m.driver().menu("Notepad - TO_DO.TXT", {"File", "Save"}));
    ASSERT_OK(m.driver().menu("Notepad - TO_DO.TXT", {"File", "Exit"}));
    ASSERT_OK(m.driver().advance(100));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.busy(kDesktop), IsEmpty());
}

} // namespace
} // namespace ordano::testing
