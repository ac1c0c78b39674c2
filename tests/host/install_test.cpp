// The installation as `make install PREFIX=...` makes it: everything in
// place under the prefix, the installed win making a machine with the
// system from there, and manual pages that say what --help says.
#include <gtest/gtest.h>

#include <string>

#include "host/store_tool/store_tool_help.h"
#include "host/win_help.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_dir.h"

namespace {

using ordano::testing::ProgramRun;
using ordano::testing::read_host_file;
using ordano::testing::run_program;
using ordano::testing::ScratchDir;

// The manual names every term of the help, as roff writes it.
void expect_every_term(const winsys::host::HelpText& help, const std::string& page) {
    for (const auto& section : help.sections) {
        for (const auto& entry : section.entries) {
            std::string escaped;
            for (char c : entry.term) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
            EXPECT_NE(page.find(".B " + escaped + "\n"), std::string::npos) << entry.term;
        }
    }
}

TEST(Install, PutsProgramsManualPagesAndStubsUnderThePrefix) {
    ScratchDir scratch;
    const auto prefix = scratch / "prefix";
    ProgramRun installed = run_program(std::string("'") + CMAKE_PROGRAM + "' --install '" + BUILD_FOLDER +
                                       "' --prefix '" + prefix.string() + "'");
    ASSERT_EQ(installed.status, 0) << installed.output;

    const std::string win = (prefix / "bin" / "win").string();
    const std::string store = (prefix / "bin" / "ordano-store").string();
    EXPECT_EQ(run_program("'" + win + "' --version").output, std::string("win ") + ORDANO_VERSION + "\n");
    EXPECT_EQ(run_program("'" + store + "' --version").output, std::string("ordano-store ") + ORDANO_VERSION + "\n");

    const std::string win_page = read_host_file(prefix / "share" / "man" / "man1" / "win.1");
    const std::string store_page = read_host_file(prefix / "share" / "man" / "man1" / "ordano-store.1");
    EXPECT_EQ(win_page.rfind(".TH WIN 1 ", 0), 0u) << win_page;
    EXPECT_EQ(store_page.rfind(".TH ORDANO-STORE 1 ", 0), 0u) << store_page;
    expect_every_term(ordano::host::win_help(), win_page);
    expect_every_term(ordano::store_tool::store_tool_help(), store_page);

    // Away from the build tree, the installed win finds the stubs it installed.
    const auto machine = scratch / "machine";
    ProgramRun made = run_program("'" + win + "' --new-machine '" + machine.string() + "' --with-system");
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_TRUE(std::filesystem::exists(machine / "drive_c" / "WINDOWS" / "CLOCK.EXE"));
    EXPECT_TRUE(std::filesystem::exists(machine / "drive_c" / "ORDANO" / "KESTFIL.DLL"));
    ProgramRun booted = run_program("'" + win + "' --headless --machine '" + machine.string() + "'");
    EXPECT_EQ(booted.status, 0) << booted.output;
}

// `make run` builds the machine_programs target: the host program and the
// stubs a machine gets, and not one test.
TEST(MakeRun, BuildsWhatAMachineBootsAndNoTest) {
    if (std::string(MAKE_PROGRAM).find("ninja") == std::string::npos) GTEST_SKIP() << "needs the Ninja generator";
    ProgramRun commands = run_program(std::string("'") + MAKE_PROGRAM + "' -C '" + BUILD_FOLDER +
                                      "' -t commands machine_programs");
    ASSERT_EQ(commands.status, 0) << commands.output;
    for (const char* made : {"-o bin/win ", "stubs/platform/CLOCK.EXE", "stubs/system/KESTFIL.DLL"})
        EXPECT_NE(commands.output.find(made), std::string::npos) << made;
    for (const char* not_made : {"gtest", "/tests/", "bin/ordano-store"})
        EXPECT_EQ(commands.output.find(not_made), std::string::npos) << not_made;
}

} // namespace
