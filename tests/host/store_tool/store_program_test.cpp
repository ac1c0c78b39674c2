// ordano-store run as the people who look after a store run it: on a machine
// made by `win --new-machine --with-system`, with a user in WIN.INI.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/scratch_dir.h"

namespace {

using ordano::testing::ProgramRun;
using ordano::testing::read_host_file;
using ordano::testing::run_program;
using ordano::testing::ScratchDir;
using ordano::testing::write_host_file;

class StoreProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(run_program(std::string(WIN_PROGRAM) + " --new-machine '" + machine_.string() +
                              "' --with-system").status,
                  0);
        const auto c = machine_ / "drive_c";
        std::string win_ini = read_host_file(c / "WINDOWS" / "WIN.INI");
        const std::string section = "[ORDANO]\r\n";
        win_ini.insert(win_ini.find(section) + section.size(), "anna=C:\\USERS\\ANNA\r\n");
        write_host_file(c / "WINDOWS" / "WIN.INI", win_ini);
        write_host_file(c / "USERS" / "ANNA" / "ORDANO.INI", "[GENERAL]\r\ndiskspace=1\r\n");
        write_host_file(desktop_ / "LETTER.HDR", "obj_name=Letter:\r\ncontents=LETTER.TXT:\r\ndoc_type=48:\r\n");
        write_host_file(desktop_ / "LETTER.TXT", "Dear Bea\r\n");
        write_host_file(c / "USERS" / "ANNA" / "WASTE" / ".keep", "");
    }

    ProgramRun store(const std::string& arguments) {
        return run_program(std::string(STORE_PROGRAM) + " --machine '" + machine_.string() + "' --user anna " +
                           arguments);
    }

    ScratchDir scratch_;
    std::filesystem::path machine_ = scratch_ / "machine";
    std::filesystem::path desktop_ = machine_ / "drive_c" / "USERS" / "ANNA" / "DESKTOP";
};

TEST_F(StoreProgram, ListsShowsAndChecksAWholeStore) {
    ProgramRun listed = store("ls 'C:\\USERS\\ANNA\\DESKTOP'");
    EXPECT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find("Letter\t/48\t"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("LETTER.HDR\tLETTER.TXT"), std::string::npos) << listed.output;

    ProgramRun shown = store("show 'C:\\USERS\\ANNA\\DESKTOP\\LETTER.HDR'");
    EXPECT_EQ(shown.status, 0) << shown.output;
    EXPECT_NE(shown.output.find("obj_name = Letter"), std::string::npos) << shown.output;

    ProgramRun checked = store("check");
    EXPECT_EQ(checked.status, 0) << checked.output;
    EXPECT_NE(checked.output.find("nothing wrong"), std::string::npos) << checked.output;
}

TEST_F(StoreProgram, CheckReportsWhatIsWrongAndExitsOne) {
    write_host_file(desktop_ / "GONE.HDR", "obj_name=Gone:\r\ncontents=GONE.TXT:\r\ndoc_type=48:\r\n");
    ProgramRun checked = store("check 'C:\\USERS\\ANNA\\DESKTOP'");
    EXPECT_EQ(checked.status, 1) << checked.output;
    EXPECT_NE(checked.output.find("contents-missing C:\\USERS\\ANNA\\DESKTOP\\GONE.HDR"), std::string::npos)
        << checked.output;

    ProgramRun json = store("check --json 'C:\\USERS\\ANNA\\DESKTOP'");
    EXPECT_EQ(json.status, 1);
    EXPECT_NE(json.output.find("\"kind\":\"contents-missing\""), std::string::npos) << json.output;
    EXPECT_NE(json.output.find("\"whole\":false"), std::string::npos) << json.output;
}

TEST_F(StoreProgram, SaysWhyWhenItCannotLogIn) {
    ProgramRun refused = run_program(std::string(STORE_PROGRAM) + " --machine '" + machine_.string() +
                                     "' --user nobody check");
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.output.find("cannot log in as nobody"), std::string::npos) << refused.output;
}

// What people try first: --help, COMMAND --help, --version, and a mistake.
TEST(StoreProgramFlags, HelpVersionAndMistakesNameWhatIsValid) {
    const std::string tool = std::string(STORE_PROGRAM);
    ProgramRun help = run_program(tool + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("usage: ordano-store [--machine DIR] [--user NAME] COMMAND", 0), 0u) << help.output;
    for (const char* command : {"ls DOSPATH", "show HEADER", "levels DOSPATH", "check [DOSPATH]", "unlock DOSPATH"})
        EXPECT_NE(help.output.find("\n  " + std::string(command)), std::string::npos) << command;

    ProgramRun ls_help = run_program(tool + " ls --help");
    EXPECT_EQ(ls_help.status, 0);
    EXPECT_EQ(ls_help.output.rfind("usage: ordano-store [--machine DIR] [--user NAME] ls DOSPATH", 0), 0u)
        << ls_help.output;
    EXPECT_NE(ls_help.output.find("--mode a|d|c"), std::string::npos) << ls_help.output;

    ProgramRun version = run_program(tool + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "ordano-store " ORDANO_VERSION "\n");

    ProgramRun option = run_program(tool + " ls --frob X");
    EXPECT_EQ(option.status, 2);
    EXPECT_NE(option.output.find("unknown option --frob (the options are --machine, --user, --help, --version, "
                                 "--mode, --order, --json)"),
              std::string::npos)
        << option.output;
    ProgramRun command = run_program(tool + " lst X");
    EXPECT_EQ(command.status, 2);
    EXPECT_NE(command.output.find("unknown command lst (the commands are ls, show, levels, check, unlock)"),
              std::string::npos)
        << command.output;
}

} // namespace
