/*
 * Starts host programs, batch files, PIFs and OS/2 command files through WinExec on a
 * ProgramMachine and checks what reaches them. The probe program writes its working directory and
 * then its arguments, one per line, to PROBE.OUT in that directory, where probe_lines picks them
 * up. A WinExec result below 32 is an error code; anything else is an instance that the launcher
 * can wait for, end or ask for an exit status. A program must have ended before its output is
 * read.
 */
#include "program_machine.h"
#include "winsys/kernel/modules/module_api.h"
#include "winsys/kernel/programs/program_api.h"
#include "winsys/kernel/programs/program_file.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace ordano::testing;
using namespace std::chrono_literals;

// googletest builds a new fixture for each test, so every test has its own drives, with the probe
// at C:\BIN\PROBE.EXE.
class HostProgram : public ::testing::Test {
  protected:
    void SetUp() override { machine_.put_probe("BIN/PROBE.EXE"); }

    // Starts the command line and waits for the program to end.
    std::vector<std::string> run(const std::string& command_line) {
        const UINT instance = WinExec(command_line.c_str(), SW_SHOWNORMAL);
        EXPECT_GE(instance, 32u) << command_line;
        // EXPECT_GE does not leave the function, and an error code must not be used as an instance
        // below.
        if (instance < 32) return {};
        EXPECT_TRUE(machine_.launcher->wait_for_program(static_cast<HINSTANCE>(instance), 20s));
        EXPECT_EQ(machine_.launcher->exit_status(static_cast<HINSTANCE>(instance)), 0);
        // Reads from C:\WORK, so this helper suits only programs started in that directory.
        return machine_.probe_lines("WORK");
    }

    std::string host(const std::string& relative) const { return machine_.host(relative).string(); }

    ProgramMachine machine_;
};

TEST_F(HostProgram, ArgumentsReachItAsHostPathsOrLiterallyWithoutAShell) {
    machine_.put("DOCS/LETTER.TXT", "x");
    machine_.put("WORK/NOTES.TXT", "x");
    // notes.txt is found in the current directory and becomes a host path in its stored upper
    // case. NOSUCH.TXT matches nothing and names no directory, so it stays as typed.
    const auto lines = run("C:\\BIN\\PROBE.EXE C:\\DOCS\\LETTER.TXT notes.txt c:\\docs\\NEW.TXT "
                           "\"two words\" a;b \"$(touch PWNED)\" `id` /X -q NOSUCH.TXT D:\\");
    const std::vector<std::string> expected{
        std::filesystem::canonical(machine_.host("c/WORK")).string(),
        host("c/DOCS/LETTER.TXT"),
        host("c/WORK/NOTES.TXT"),
        host("c/DOCS/NEW.TXT"), // names a new file in an existing directory
        "two words",
        "a;b",
        "$(touch PWNED)",
        "`id`",
        "/X",
        "-q",
        "NOSUCH.TXT",
        host("d"),
    };
    EXPECT_EQ(lines, expected);
    // A shell would have run the substitution and created the file. Both spellings are checked
    // because the case of the name could have changed on the way.
    EXPECT_FALSE(std::filesystem::exists(machine_.host("c/WORK/PWNED")));
    EXPECT_FALSE(std::filesystem::exists(machine_.host("c/WORK/pwned")));
}

TEST_F(HostProgram, FoundByTheSearchOrderAndRunInTheCurrentDirectory) {
    machine_.put("WORK/SUB/KEEP.TXT", "x");
    ASSERT_TRUE(machine_.dos->change_directory(*machine_.host_dos, "C:\\WORK\\SUB").ok());
    // The first directory does not exist, so the search has to pass over it. The name is also
    // given without its extension.
    machine_.modules->set_path_variable("C:\\NOPE;C:\\BIN");
    const UINT instance = WinExec("probe KEEP.TXT", SW_SHOWNORMAL);
    ASSERT_GE(instance, 32u);
    ASSERT_TRUE(machine_.launcher->wait_for_program(static_cast<HINSTANCE>(instance), 20s));
    EXPECT_EQ(machine_.probe_lines("WORK/SUB"),
              (std::vector<std::string>{std::filesystem::canonical(machine_.host("c/WORK/SUB")).string(),
                                        host("c/WORK/SUB/KEEP.TXT")}));
    char name[80];
    GetModuleFileName(static_cast<HINSTANCE>(instance), name, sizeof name);
    EXPECT_STREQ(name, "C:\\BIN\\PROBE.EXE");
}

TEST_F(HostProgram, RunsUntilEndedAndItsEndIsKnown) {
    // exec replaces the shell with sleep, so ending the process ends the sleep too and leaves no
    // orphan.
    machine_.put("BIN/SLEEPER.EXE", "#!/bin/sh\nexec sleep 30\n", true);
    const auto instance = static_cast<HINSTANCE>(WinExec("C:\\BIN\\SLEEPER.EXE", SW_SHOWNORMAL));
    ASSERT_GE(instance, 32);
    EXPECT_FALSE(machine_.launcher->program_ended(instance));
    // Running out of time gives false and leaves the program running.
    EXPECT_FALSE(machine_.launcher->wait_for_program(instance, 50ms));
    EXPECT_TRUE(machine_.launcher->end_program(instance));
    ASSERT_TRUE(machine_.launcher->wait_for_program(instance, 20s));
    EXPECT_TRUE(machine_.launcher->program_ended(instance));
    // 137, the shell convention of 128 plus the signal number, here SIGKILL.
    EXPECT_EQ(machine_.launcher->exit_status(instance), 128 + 9);
    EXPECT_FALSE(machine_.launcher->end_program(instance)); // already ended

    // The next start releases the ended program's instance.
    ASSERT_GE(WinExec("C:\\BIN\\PROBE.EXE", SW_SHOWNORMAL), 32u);
    // The module is released, yet the launcher still reports the old instance as ended.
    EXPECT_EQ(GetModuleUsage(instance), 0);
    EXPECT_TRUE(machine_.launcher->program_ended(instance));
}

TEST_F(HostProgram, BatchFileRunsItsCommandsInTurnWithParameters) {
    machine_.put("WORK/GO.BAT",
                 "@ECHO OFF\r\nREM two runs\r\n:again\r\nC:\\BIN\\PROBE.EXE first %1\r\n"
                 "\r\n  probe %2 100%%\r\n\x1A junk after the end\r\n");
    machine_.modules->set_path_variable("C:\\BIN");
    // %1 is a b without its quotes, %2 is $(x);y, and 100%% comes out as 100%. The REM line, the
    // label and the empty line start nothing, and text after the 0x1A byte is ignored.
    const auto lines = run("GO \"a b\" $(x);y");
    const std::string cwd = std::filesystem::canonical(machine_.host("c/WORK")).string();
    // The directory appears twice because the second run adds to PROBE.OUT instead of replacing
    // it.
    EXPECT_EQ(lines, (std::vector<std::string>{cwd, "first", "a b", cwd, "$(x);y", "100%"}));
}

TEST_F(HostProgram, BatchFileWithAMissingProgramFailsToStart) {
    machine_.put("WORK/BAD.BAT", "PROBE.EXE\r\nNOSUCH.EXE\r\n");
    machine_.modules->set_path_variable("C:\\BIN");
    // The missing second program is noticed before the first one starts, so the good first line
    // leaves no output either.
    EXPECT_EQ(WinExec("BAD.BAT", SW_SHOWNORMAL), 2u);
    EXPECT_FALSE(std::filesystem::exists(machine_.host("c/WORK/PROBE.OUT")));
}

TEST_F(HostProgram, PifNamesTheProgramAndItsParameters) {
    const auto pif = winsys::programs::make_pif({"C:\\BIN\\PROBE.EXE", "from-pif"});
    machine_.put("WORK/EDIT.PIF", std::string(pif.begin(), pif.end()));
    // Parameters stored in the PIF come before those typed on the command line.
    EXPECT_EQ(run("EDIT.PIF extra"),
              (std::vector<std::string>{std::filesystem::canonical(machine_.host("c/WORK")).string(),
                                        "from-pif", "extra"}));
}

TEST_F(HostProgram, Os2CommandFilesRunThroughCmdExe) {
    // The probe takes the place of CMD.EXE, which makes the arguments given to the command
    // interpreter visible.
    machine_.put_probe("WINDOWS/CMD.EXE");
    machine_.put("WORK/START.CMD", "echo hello\r\n");
    machine_.context.os2_mode = true;
    EXPECT_EQ(run("START.CMD arg"),
              (std::vector<std::string>{std::filesystem::canonical(machine_.host("c/WORK")).string(), "/C",
                                        host("c/WORK/START.CMD"), "arg"}));
    machine_.context.os2_mode = false;
    EXPECT_EQ(WinExec("START.CMD", SW_SHOWNORMAL), 11u); // outside OS/2 mode no program
}

TEST_F(HostProgram, Os2CommandFileWithoutCmdExeIsFileNotFound) {
    machine_.put("WORK/START.CMD", "echo hello\r\n");
    machine_.context.os2_mode = true;
    // START.CMD itself exists, so the 2 is about CMD.EXE.
    EXPECT_EQ(WinExec("START.CMD", SW_SHOWNORMAL), 2u);
}

TEST(WinExecCodes, EveryFailureHasThePlatformsCode) {
    ProgramMachine machine;
    machine.put("WORK/README.EXE", "just some text\r\n");
    // The length 8 is needed because the literal contains zero bytes and would otherwise end at
    // the first. With the padding the file has 128 bytes.
    machine.put("WORK/OLD.EXE", std::string("MZ\x90\x00\x03\x00\x00\x00", 8) + std::string(120, '\0'));
    machine.put("WORK/TEXT.COM", "text");
    machine.put("WORK/NOTE.TXT", "text");
    machine.put("WORK/NOEXEC.EXE", "#!/bin/sh\nexit 0\n", false);
    machine.put("WORK/BROKEN.PIF", "short");
    machine.put_stub("WORK/KESTLANG.DLL", "KESTLANG", winsys::modules::ModuleKind::library);
    machine.put_stub("WORK/OTHER.EXE", "NOTHERE", winsys::modules::ModuleKind::program);
    machine.put_stub("WORK/LIBAPP.EXE", "TESTAPP", winsys::modules::ModuleKind::library);
    // The lambda keeps the bytes in one variable, since begin and end must come from the same
    // container.
    machine.put("WORK/LOOP.PIF", [] {
        const auto bytes = winsys::programs::make_pif({"C:\\WORK\\LOOP.PIF", ""});
        return std::string(bytes.begin(), bytes.end());
    }());

    // A missing file gives 2, a missing directory or drive 3, a file that is no startable program
    // 11 and a refused execution 5.
    const struct {
        const char* command_line;
        UINT expected;
    } cases[] = {
        {"NOSUCH.EXE", 2},
        {"NOSUCH", 2},
        {"", 2},
        {"   ", 2},
        {"C:\\NODIR\\PROBE.EXE", 3},
        {"Q:\\PROBE.EXE", 3},
        {"README.EXE", 11},   // a text file named .EXE
        {"OLD.EXE", 11},      // a real-mode DOS binary cannot run here
        {"TEXT.COM", 11},
        {"NOTE.TXT", 11},
        {"KESTLANG.DLL", 11}, // a library is no program
        {"OTHER.EXE", 11},    // a stub of a module the host does not have
        {"LIBAPP.EXE", 11},   // a library stub naming a program module
        {"BROKEN.PIF", 11},
        {"LOOP.PIF", 11},     // a PIF naming itself
        {"NOEXEC.EXE", 5},    // the host refuses to run it
    };
    for (const auto& c : cases) EXPECT_EQ(WinExec(c.command_line, SW_SHOWNORMAL), c.expected) << c.command_line;
    // A failed start must not leave an instance behind.
    EXPECT_EQ(machine.modules->instance_count(), 0u);
}

} // namespace
