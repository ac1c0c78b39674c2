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

// Returns the exit status together with the output. In these tests 0 means success, 1 a machine
// that cannot be made or booted, and 2 a command line that was not understood.
WinRun run_win(const std::string& arguments) {
    return run_program(std::string(WIN_PROGRAM) + " " + arguments);
}

TEST(WinProgram, MakesAndBootsAMachine) {
    ScratchDir scratch;
    const std::string machine = (scratch / "m").string();
    WinRun made = run_win("--new-machine " + machine);
    // The boot below needs this machine, so a failure ends the test here and prints what the
    // program said.
    ASSERT_EQ(made.status, 0) << made.output;

    WinRun booted = run_win("--headless --machine " + machine);
    ASSERT_EQ(booted.status, 0) << booted.output;
    EXPECT_NE(booted.output.find("C:  fixed"), std::string::npos) << booted.output;
    EXPECT_NE(booted.output.find("PATH=C:\\WINDOWS;C:\\DOS"), std::string::npos) << booted.output;
    EXPECT_NE(booted.output.find("WINDOWS      <DIR>"), std::string::npos) << booted.output;

    // Making a machine in a folder that already has one must be refused.
    WinRun again = run_win("--new-machine " + machine);
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.output.find("already holds a machine"), std::string::npos);
}

TEST(WinProgram, ReportsAMalformedMachineWithFileAndLine) {
    ScratchDir scratch;
    const auto machine = scratch / "m";
    ASSERT_EQ(run_win("--new-machine " + machine.string()).status, 0);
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
    // The second line lacks an equals sign. Unlike a malformed machine.ini, this does not stop the
    // boot: the line is reported with its DOS path and number, and the exit status stays 0.
    write_host_file(machine / "drive_c" / "AUTOEXEC.BAT", "SET A=1\r\nSET BROKEN\r\n");
    WinRun booted = run_win("--headless --machine " + machine.string());
    EXPECT_EQ(booted.status, 0) << booted.output;
    EXPECT_NE(booted.output.find("C:\\AUTOEXEC.BAT:2: SET needs NAME=VALUE"), std::string::npos)
        << booted.output;
}

TEST(WinProgram, RefusesUnknownOptionsAndMissingMachines) {
    ScratchDir scratch;
    WinRun unknown = run_win("--frobnicate");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("usage: win"), std::string::npos);
    // The scratch folder has no "none" in it. A machine folder named explicitly is not created on
    // demand, unlike the default one in the next test.
    WinRun missing = run_win("--machine " + (scratch / "none").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("no machine in"), std::string::npos);
    WinRun help = run_win("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--new-machine DIR"), std::string::npos);
}

TEST(WinProgram, DefaultMachineIsMadeOnFirstUse) {
    ScratchDir scratch;
    // Removing XDG_DATA_HOME makes HOME decide the default folder, and pointing HOME at the
    // scratch folder keeps the test away from the machine of whoever runs it. Without --machine
    // the program must create the default machine and then boot it in the same run.
    WinRun booted = run_program("env -u XDG_DATA_HOME HOME=" + scratch.path().string() + " " +
                                WIN_PROGRAM + " --headless");
    EXPECT_EQ(booted.status, 0) << booted.output;
    EXPECT_TRUE(std::filesystem::exists(scratch / ".local" / "share" / "ordano" / "machine" /
                                        "machine.ini"));
}

} // namespace
