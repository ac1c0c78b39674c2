// The win program run as a user runs it: make a machine, boot it, refuse bad input.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/scratch_dir.h"

namespace {

using ordano::testing::read_host_file;
using ordano::testing::ScratchDir;
using ordano::testing::write_host_file;

using WinRun = ordano::testing::ProgramRun;
using ordano::testing::run_program;

// Joins the arguments to the program's path with one space and adds no quotes, so a caller whose
// argument needs quoting supplies the quotes itself.
WinRun run_win(const std::string& arguments) {
    return run_program(std::string(WIN_PROGRAM) + " " + arguments);
}

TEST(WinProgram, MakesAndBootsAMachine) {
    ScratchDir scratch;
    const std::string machine = (scratch / "m").string();
    WinRun made = run_win("--new-machine " + machine);
    ASSERT_EQ(made.status, 0) << made.output;

    // A fresh machine's shell is a program it has: the boot is silent.
    WinRun quiet = run_win("--headless --machine " + machine);
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "");

    // The same boot with --verbose reports drives, environment and a directory listing. The checks
    // look for fragments, so other text around them is free to change.
    WinRun booted = run_win("--headless --verbose --machine " + machine);
    ASSERT_EQ(booted.status, 0) << booted.output;
    EXPECT_NE(booted.output.find("C:  fixed"), std::string::npos) << booted.output;
    EXPECT_NE(booted.output.find("PATH=C:\\WINDOWS;C:\\DOS"), std::string::npos) << booted.output;
    EXPECT_NE(booted.output.find("WINDOWS      <DIR>"), std::string::npos) << booted.output;

    // The directory now holds a machine, so a second creation at the same path is refused with
    // status 1.
    WinRun again = run_win("--new-machine " + machine);
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.output.find("already holds a machine"), std::string::npos);
}

// Eight runs come from the table, four programs with and without a script, and a ninth tries a
// missing shell. The output is compared whole, so an extra line fails as much as a wrong one.
TEST(WinProgram, StartsThatFailSaySoInWordsAndEndWithStatusOne) {
    ScratchDir scratch;
    const auto machine = scratch / "m";
    ASSERT_EQ(run_win("--new-machine " + machine.string()).status, 0);
    // The file exists but has no executable header, so the lookup succeeds and the load fails,
    // which gives a different message from a missing file.
    write_host_file(machine / "drive_c" / "NOTPROG.EXE", "just some text, no program header");
    // Holds what is typed and the complete output expected. The rows show that a bare name is
    // upper-cased and given .EXE, so nosuch is reported as NOSUCH.EXE, and that a missing
    // directory is told apart from a missing file.
    struct Case {
        std::string program;
        std::string said;
    } cases[] = {
        {"NOSUCH.EXE", "win: NOSUCH.EXE was not found\n"},
        {"nosuch", "win: NOSUCH.EXE was not found\n"},
        {"C:\\NOWHERE\\X.EXE", "win: the path of C:\\NOWHERE\\X.EXE was not found\n"},
        {"C:\\NOTPROG.EXE", "win: C:\\NOTPROG.EXE is not a program\n"},
    };
    for (const Case& c : cases) {
        // With a script too: a program the user named that does not start ends the session.
        for (const std::string& mode : {std::string(""), std::string(" --script /dev/null")}) {
            // The single quotes keep a shell from eating the backslashes in names such as
            // C:\NOWHERE\X.EXE.
            WinRun run = run_win("--headless" + mode + " --machine " + machine.string() + " '" + c.program + "'");
            EXPECT_EQ(run.status, 1) << c.program << mode;
            EXPECT_EQ(run.output, c.said) << c.program << mode;
        }
    }
    // The machine's own shell missing: said in words too, and the session fails.
    std::string system_ini = read_host_file(machine / "drive_c" / "WINDOWS" / "SYSTEM.INI");
    // The 9 is the length of clock.exe. If that text were absent, find would return npos and
    // replace would throw, so the test cannot pass on an unchanged file.
    system_ini.replace(system_ini.find("clock.exe"), 9, "progman.exe");
    write_host_file(machine / "drive_c" / "WINDOWS" / "SYSTEM.INI", system_ini);
    WinRun shell = run_win("--headless --machine " + machine.string());
    EXPECT_EQ(shell.status, 1);
    EXPECT_EQ(shell.output, "win: PROGMAN.EXE was not found\n");
}

// Without a display the window would run unseen until killed: win stops at
// once and says what to do instead. `timeout` turns a hang into a failure.
TEST(WinProgram, WithoutADisplayStopsAtOnceAndSaysWhatToDo) {
    ScratchDir scratch;
    const auto machine = scratch / "m";
    ASSERT_EQ(run_win("--new-machine " + machine.string()).status, 0);
    // Three ways to have no usable display: no variable set at all, SDL told to use its dummy
    // driver although DISPLAY is set, and a DISPLAY number no server is expected to answer, with a
    // runtime directory that offers no Wayland socket.
    for (const std::string& environment :
         {std::string("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"),
          std::string("-u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy DISPLAY=:0"),
          std::string("-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:97 XDG_RUNTIME_DIR=/nonexistent")}) {
        // env comes first so that timeout and win both inherit the changed variables. timeout
        // exits with 124 when its 20 seconds run out, so the status 1 checked below tells a
        // refusal from a hang.
        WinRun run = run_program("env " + environment + " timeout 20 " + WIN_PROGRAM + " --machine " +
                                 machine.string() + " CLOCK.EXE");
        EXPECT_EQ(run.status, 1) << environment << "\n" << run.output;
        EXPECT_NE(run.output.find("win: no "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("win --headless --script FILE"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("xvfb-run make run"), std::string::npos) << run.output;
    }
}

// A win copied away from its build finds no stubs: --with-system fails,
// naming what it looked for, and leaves no machine.
TEST(WinProgram, WithSystemFailsWholeWithoutItsStubs) {
    ScratchDir scratch;
    // copy_file does not create parent directories, so bin has to exist first.
    std::filesystem::create_directories(scratch / "bin");
    std::filesystem::copy_file(WIN_PROGRAM, scratch / "bin" / "win");
    const auto machine = scratch / "m";
    WinRun made = run_program((scratch / "bin" / "win").string() + " --new-machine " + machine.string() +
                              " --with-system");
    EXPECT_EQ(made.status, 1);
    // The stubs are sought relative to the program: from bin/win that is ../stubs/platform, which
    // this scratch directory lacks.
    EXPECT_NE(made.output.find("win: the module stubs a machine needs were not found (looked in " +
                               (scratch / "stubs" / "platform").string()),
              std::string::npos)
        << made.output;
    EXPECT_NE(made.output.find("nothing was made"), std::string::npos) << made.output;
    // A failing status alone would not reveal a half-made machine left on disk.
    EXPECT_FALSE(std::filesystem::exists(machine));
}

// On an existing machine --with-system adds the system, once: the users
// WIN.INI names stay, and a second run changes no byte.
TEST(WinProgram, WithSystemAddsTheSystemToAnExistingMachine) {
    ScratchDir scratch;
    const auto machine = scratch / "m";
    ASSERT_EQ(run_win("--new-machine " + machine.string()).status, 0);
    const auto win_ini = machine / "drive_c" / "WINDOWS" / "WIN.INI";
    write_host_file(win_ini, read_host_file(win_ini) + "[ORDANO]\r\nanna=C:\\USERS\\ANNA\r\n");
    WinRun added = run_win("--new-machine " + machine.string() + " --with-system");
    ASSERT_EQ(added.status, 0) << added.output;
    EXPECT_EQ(added.output, "Added the system to the machine in " + machine.string() + "\n");
    EXPECT_TRUE(std::filesystem::exists(machine / "drive_c" / "ORDANO" / "KESTFIL.DLL"));
    const std::string once = read_host_file(win_ini);
    // Directory follows anna directly, which shows the key joined the existing section instead of
    // opening a second [ORDANO].
    EXPECT_NE(once.find("[ORDANO]\r\nanna=C:\\USERS\\ANNA\r\nDirectory=c:\\ordano\r\n"), std::string::npos) << once;

    ASSERT_EQ(run_win("--new-machine " + machine.string() + " --with-system").status, 0);
    EXPECT_EQ(read_host_file(win_ini), once);
    // Without --with-system an existing machine is still left alone.
    EXPECT_EQ(run_win("--new-machine " + machine.string()).status, 1);
}

TEST(WinProgram, ReportsAMalformedMachineWithFileAndLine) {
    ScratchDir scratch;
    const auto machine = scratch / "m";
    ASSERT_EQ(run_win("--new-machine " + machine.string()).status, 0);
    // The bad entry is on the third line, after the section header and C, which is where the 3 in
    // the expected message comes from.
    write_host_file(machine / "machine.ini", "[drives]\nC = drive_c\nD = drive_d, floppy\n");
    WinRun booted = run_win("--headless --machine " + machine.string());
    EXPECT_EQ(booted.status, 1);
    EXPECT_NE(booted.output.find("machine.ini:3: unknown drive option 'floppy'"), std::string::npos)
        << booted.output;
}

TEST(WinProgram, ReportsSkippedAutoexecLines) {
    ScratchDir scratch;
    const auto machine = scratch / "m";
    ASSERT_EQ(run_win("--new-machine " + machine.string()).status, 0);
    write_host_file(machine / "drive_c" / "AUTOEXEC.BAT", "SET A=1\r\nSET BROKEN\r\n");
    WinRun booted = run_win("--headless --machine " + machine.string());
    EXPECT_EQ(booted.status, 0) << booted.output;
    EXPECT_NE(booted.output.find("C:\\AUTOEXEC.BAT:2: SET needs NAME=VALUE"), std::string::npos)
        << booted.output;
}

TEST(WinProgram, RefusesUnknownOptionsAndMissingMachines) {
    ScratchDir scratch;
    WinRun unknown = run_win("--frobnicate");
    // A wrong command line ends with 2, while a well-formed one that cannot start, like the
    // missing machine below, ends with 1.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("win: unknown option --frobnicate (the options are --machine, --new-machine, "
                                  "--with-system, --headless, --script, --verbose, --version, --help)"),
              std::string::npos)
        << unknown.output;
    EXPECT_NE(unknown.output.find("usage: win"), std::string::npos);
    WinRun missing = run_win("--machine " + (scratch / "none").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("no machine in"), std::string::npos);
    WinRun help = run_win("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--new-machine DIR"), std::string::npos);
    WinRun version = run_win("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string("win ") + ORDANO_VERSION + "\n");
}

TEST(WinProgram, DefaultMachineIsMadeOnFirstUse) {
    ScratchDir scratch;
    // With XDG_DATA_HOME unset the data directory falls back to .local/share under HOME. Pointing
    // HOME at the scratch directory keeps the run out of the real user's files.
    WinRun booted = run_program("env -u XDG_DATA_HOME HOME=" + scratch.path().string() + " " +
                                WIN_PROGRAM + " --headless");
    EXPECT_EQ(booted.status, 0) << booted.output;
    EXPECT_TRUE(std::filesystem::exists(scratch / ".local" / "share" / "ordano" / "machine" /
                                        "machine.ini"));
}

} // namespace
