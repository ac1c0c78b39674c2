// The desktop in OS/2 mode, where programs run as sessions of the OS/2
// platform functions: a document followed to its editor's end by timer 1 and
// the list of started programs, run-or-activate found in that list, a ".CMD"
// program run by CMD.EXE, ".exe" added to a program named without one, and
// the window table's limit of 20 windows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "tests/desktop/program_scenarios.h"
#include "tests/support/scratch_dir.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr char kNotepad[] = "Notepad";
constexpr char kToDoEditor[] = "Notepad - TO_DO.TXT";

DesktopMachineOptions os2_machine() {
    DesktopMachineOptions o;
    o.machine_ini = "[machine]\nwindows = C:\\WINDOWS\nos2 = yes\n[drives]\nC = drive_c, fixed\n";
    return o;
}

// NOTEPAD.EXE where the OS/2 system's programs find it: in the Windows directory.
void notepad_in_windows(DesktopMachine& m) {
    std::filesystem::copy_file(m.host("C:\\ORDANO\\NOTEPAD.EXE"), m.host("C:\\WINDOWS") / "NOTEPAD.EXE");
}

struct Os2Desktop : StartedDesktop {
    explicit Os2Desktop(const std::string& tools = "",
                        const std::function<void(DesktopMachine&)>& prepare = {})
        : StartedDesktop(os2_machine(), tools, [prepare](DesktopMachine& m) {
              notepad_in_windows(m);
              if (prepare) prepare(m);
          }) {}
    winsys::driver::Outcome open_to_do() { return open_at(kDesktop, 0, 1); }
    // Timer 1 polls the started programs every 250 ms.
    winsys::driver::Outcome poll() { return driver().advance(300); }
};

TEST(DesktopOs2Mode, ADocumentIsFollowedToItsEditorsEndByTheSessionList) {
    Os2Desktop m;
    ASSERT_NE(m.main_window(), 0) << m.driver().describe_windows();
    const std::string modified_before = header_value(m, "C:\\USERS\\DEMO\\DESKTOP", "To do", "modified_date");
    ASSERT_OK(m.driver().advance(3000));
    ASSERT_OK(m.open_to_do());
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre(kToDoEditor));
    EXPECT_THAT(m.busy(kDesktop), ElementsAre("To do"));
    ASSERT_OK(m.poll());
    EXPECT_THAT(m.busy(kDesktop), ElementsAre("To do"));
    // Opened again while it runs: its session comes to the front, no second starts.
    ASSERT_OK(m.driver().click_in(kDesktop, 700, 500));
    ASSERT_OK(m.open_to_do());
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre(kToDoEditor));
    EXPECT_EQ(active_title(), kToDoEditor);

    ASSERT_OK(m.driver().key("ctrl+end"));
    ASSERT_OK(m.driver().type("- ring the bank"));
    ASSERT_OK(m.driver().menu(kToDoEditor, {"File", "Save"}));
    ASSERT_OK(m.driver().menu(kToDoEditor, {"File", "Exit"}));
    ASSERT_OK(m.poll());
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.busy(kDesktop), IsEmpty());
    EXPECT_THAT(read_host_file(m.host("C:\\USERS\\DEMO\\DESKTOP\\TO_DO.TXT")), HasSubstr("- ring the bank"));
    EXPECT_NE(header_value(m, "C:\\USERS\\DEMO\\DESKTOP", "To do", "modified_date"), modified_before);
}

// A tool of the run-or-activate switch starts its program once; the second
// time the session is found in the list and brought forward. While it runs the
// desktop does not end; once the session has ended (timer 1) it does.
TEST(DesktopOs2Mode, RunOrActivateFindsTheSessionInTheListAndExitWaitsForIt) {
    Os2Desktop m("command=/ra NOTEPAD.EXE:description=Pad:appl_type=P:\r\n");
    ASSERT_OK(m.driver().menu(kDesktop, {"Tools", "Pad"}));
    EXPECT_EQ(m.message(), "");
    ASSERT_THAT(m.titles_of_class(kNotepad), ElementsAre("Notepad - (Untitled)"));
    ASSERT_OK(m.driver().click_in(kDesktop, 700, 500));
    EXPECT_EQ(active_title(), "Ordano Desktop of: demo");
    ASSERT_OK(m.driver().menu(kDesktop, {"Tools", "Pad"}));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre("Notepad - (Untitled)"));
    EXPECT_EQ(active_title(), "Notepad - (Untitled)");
    ASSERT_OK(m.poll());

    ASSERT_OK(m.driver().click_in(kDesktop, 700, 500));
    ASSERT_OK(m.driver().menu(kDesktop, {"Actions", "Exit..."}));
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(m.message(), "Closing|Ordano cannot do this while windows are still open.");
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(active_title(), "Notepad - (Untitled)");
    ASSERT_OK(m.driver().menu("Notepad - (Untitled)", {"File", "Exit"}));
    ASSERT_OK(m.poll());
    ASSERT_OK(m.driver().menu(kDesktop, {"Actions", "Exit..."}));
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(m.main_window(), 0);
}

// CMD.EXE of this machine: a DOS program that writes the arguments it was given.
void put_cmd_programs(DesktopMachine& m) {
    const auto bin = m.host("C:\\") / "BIN";
    std::filesystem::create_directories(bin);
    const auto cmd = m.host("C:\\WINDOWS") / "CMD.EXE";
    write_host_file(cmd, "#!/bin/sh\necho \"$@\" > CMDARGS.TXT\n");
    std::filesystem::permissions(cmd, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    write_host_file(bin / "LIST.CMD", "@echo off\r\ndir\r\n");
    const auto show = bin / "SHOW.COM";
    write_host_file(show, "#!/bin/sh\necho shown > SHOWN.TXT\n");
    std::filesystem::permissions(show, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
}

// A ".CMD" program runs as "cmd.exe" with "/C " and the whole command line, in upper case.
TEST(DesktopOs2Mode, ACmdProgramIsRunByCmdExe) {
    Os2Desktop m("command=\"C:\\BIN\\LIST.CMD wide\":description=List:appl_type=P:\r\n", put_cmd_programs);
    ASSERT_OK(m.driver().menu(kDesktop, {"Tools", "List"}));
    EXPECT_EQ(m.message(), "");
    const auto arguments = m.host("C:\\BIN") / "CMDARGS.TXT";
    for (int i = 0; i < 200 && !std::filesystem::exists(arguments); ++i) {
        ASSERT_OK(m.driver().advance(55));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string given = read_host_file(arguments);
    EXPECT_THAT(given, StartsWith("/C "));
    EXPECT_THAT(given, EndsWith("/BIN/LIST.CMD WIDE\n"));
}

// A program named without an extension is started as ".exe": a ".COM" of
// that name, which WinExec would take, is not found.
TEST(DesktopOs2Mode, AProgramWithoutExtensionIsStartedAsExe) {
    Os2Desktop m("command=\"C:\\BIN\\SHOW\":description=Show:appl_type=P:\r\n", put_cmd_programs);
    ASSERT_OK(m.driver().menu(kDesktop, {"Tools", "Show"}));
    EXPECT_EQ(m.message(), "Cannot run Application|\"C:\\BIN\\SHOW\"\r\rFile or directory does not exist.");
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_FALSE(std::filesystem::exists(m.host("C:\\BIN") / "SHOWN.TXT"));
}

// In OS/2 mode the window table holds 21 windows at most: with the main
// window and 20 of other programs, nothing more opens.
TEST(DesktopOs2Mode, NothingOpensWithMoreThanTwentyWindowsInTheTable) {
    Os2Desktop m;
    std::vector<HWND> others;
    for (int i = 0; i < 20; ++i) {
        const std::string name = "OTHER" + std::to_string(i);
        ASSERT_OK(m.driver().start("C:\\ORDANO\\WINDOWER.EXE " + name));
        others.push_back(*m.driver().find_window(name));
        SendMessage(m.main_window(), 1031, others.back(), 0);
    }
    ASSERT_OK(m.driver().click_in(kDesktop, 700, 500));
    ASSERT_OK(m.open_to_do());
    EXPECT_EQ(m.message(), "Opening To do|Out of memory. Try closing some windows.");
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_THAT(m.titles_of_class(kNotepad), IsEmpty());
    EXPECT_THAT(m.busy(kDesktop), IsEmpty());
    EXPECT_THAT(m.selected(kDesktop), ElementsAre("To do"));
    // With 20 windows in the table it opens.
    SendMessage(m.main_window(), 1032, others.back(), 0);
    ASSERT_OK(m.open_to_do());
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(m.titles_of_class(kNotepad), ElementsAre(kToDoEditor));
}

// A tool's keys for an OS/2 program go with its session's start and are
// played into it once.
TEST(DesktopOs2Mode, AToolsKeysArePlayedIntoTheSession) {
    Os2Desktop m("command=NOTEPAD.EXE $KSigned in OS/2:description=Signed:appl_type=P:\r\n");
    ASSERT_OK(m.driver().menu(kDesktop, {"Tools", "Signed"}));
    EXPECT_EQ(m.message(), "");
    const auto notepad = m.driver().find_window("Notepad - (Untitled)");
    ASSERT_TRUE(notepad.has_value()) << m.driver().describe_windows();
    ASSERT_EQ(child_text_after_waiting(m, *notepad, "Signed in OS/2"), "Signed in OS/2");
    // Played once: nothing more comes.
    ASSERT_OK(m.driver().advance(1000));
    EXPECT_EQ(child_text_after_waiting(m, *notepad, "Signed in OS/2"), "Signed in OS/2");
    EXPECT_EQ(m.message(), "");
}

} // namespace
} // namespace ordano::testing
