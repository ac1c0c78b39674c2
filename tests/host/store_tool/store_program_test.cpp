// ordano-store run as the people who look after a store run it: on a machine
// made by `win --new-machine --with-system`, with a user in WIN.INI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_dir.h"

namespace {

using ordano::testing::ProgramRun;
using ordano::testing::read_host_file;
using ordano::testing::run_program;
using ordano::testing::ScratchDir;
using ordano::testing::write_host_file;

// Runs the ordano-store program against a machine folder in a scratch directory and checks its
// exit status, its output and the files it leaves. SetUp makes the machine with win, enters the
// user anna and gives her desktop one whole letter; the tests then add faults, locks or drives on
// the host side and call store() with a command line. drive_bytes() taken before and after a
// command shows whether it wrote anything. The statuses tell results apart: 0 for success, 1 for
// something wrong in the store or at the path, 2 for a failed login or a mistaken command line.
// The flag tests at the end do without the fixture.
class StoreProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failure here ends SetUp, and the test body is then not run, so no test works on half a
        // machine.
        ASSERT_EQ(run_program(std::string(WIN_PROGRAM) + " --new-machine '" + machine_.string() +
                              "' --with-system").status,
                  0);
        const auto c = machine_ / "drive_c";
        std::string win_ini = read_host_file(c / "WINDOWS" / "WIN.INI");
        const std::string section = "[ORDANO]\r\n";
        // The entry goes directly after the section's heading line, so it belongs to [ORDANO]
        // whatever sections follow. This relies on the new machine's WIN.INI having that heading.
        win_ini.insert(win_ini.find(section) + section.size(), "anna=C:\\USERS\\ANNA\r\n");
        write_host_file(c / "WINDOWS" / "WIN.INI", win_ini);
        write_host_file(c / "USERS" / "ANNA" / "ORDANO.INI", "[GENERAL]\r\ndiskspace=1\r\n");
        // The header and its contents file are written as a pair, so the store starts without a
        // fault and what check reports comes from the test's own files.
        write_host_file(desktop_ / "LETTER.HDR", "obj_name=Letter:\r\ncontents=LETTER.TXT:\r\ndoc_type=48:\r\n");
        write_host_file(desktop_ / "LETTER.TXT", "Dear Bea\r\n");
        write_host_file(c / "USERS" / "ANNA" / "WASTE" / ".keep", "");
    }

    // Every file of the machine's drives and its bytes.
    std::map<std::string, std::string> drive_bytes() const {
        std::map<std::string, std::string> bytes;
        // The walk starts at the machine folder, so machine.ini is compared along with the drives.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(machine_)) {
            if (entry.is_regular_file()) bytes[entry.path().string()] = read_host_file(entry.path());
            // Folders are entered with a slash and no bytes, so that one made or removed by a
            // command shows up in the comparison as well.
            if (entry.is_directory()) bytes[entry.path().string() + "/"] = "";
        }
        return bytes;
    }

    // Adds drives to the machine: A: write-protected, N: a network drive.
    void add_drives() {
        // Opened for appending, so the settings that win wrote stay in place. The folders named in
        // the two lines are made just below.
        std::ofstream ini(machine_ / "machine.ini", std::ios::app);
        ini << "A = drive_a, removable, write-protected\nN = drive_n, remote\n";
        std::filesystem::create_directories(machine_ / "drive_a");
        std::filesystem::create_directories(machine_ / "drive_n");
    }

    // Each call is a new process, so nothing carries over between commands except what is on the
    // disk. Callers put DOS paths in single quotes, which keep the backslashes as they are.
    ProgramRun store(const std::string& arguments) {
        return run_program(std::string(STORE_PROGRAM) + " --machine '" + machine_.string() + "' --user anna " +
                           arguments);
    }

    // The order of these three matters: members are initialised in the order of declaration, and
    // each path is built from the one above it.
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

    // Without a path, check takes the store of the user who is logged in.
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

    // The JSON form changes the output but not the status, so a script can test either.
    ProgramRun json = store("check --json 'C:\\USERS\\ANNA\\DESKTOP'");
    EXPECT_EQ(json.status, 1);
    EXPECT_NE(json.output.find("\"kind\":\"contents-missing\""), std::string::npos) << json.output;
    EXPECT_NE(json.output.find("\"whole\":false"), std::string::npos) << json.output;
}

TEST_F(StoreProgram, SaysWhyWhenItCannotLogIn) {
    // Run directly because store() always logs in as anna.
    ProgramRun refused = run_program(std::string(STORE_PROGRAM) + " --machine '" + machine_.string() +
                                     "' --user nobody check");
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.output.find("cannot log in as nobody"), std::string::npos) << refused.output;
}

// A store with what a crash or a hand edit leaves: the reading commands
// report it, exit 1 and leave every byte as it was.
TEST_F(StoreProgram, ReadingCommandsReportWhatIsWrongAndChangeNoByte) {
    write_host_file(desktop_ / "GARBAGE.HDR", std::string(600, 'x'));
    // With its header unreadable, this file is still listed, but under its file name and with type
    // -2.
    write_host_file(desktop_ / "GARBAGE.TXT", "memo");
    write_host_file(desktop_ / "NONAME.HDR", "contents=NONAME.TXT:\r\ndoc_type=48:\r\n");
    // The contents is there so that the missing name is this header's one fault.
    write_host_file(desktop_ / "NONAME.TXT", "t");
    write_host_file(desktop_ / "GONE.HDR", "obj_name=Gone:\r\ncontents=GONE.TXT:\r\ndoc_type=48:\r\n");
    write_host_file(desktop_ / "EMPTY.HDR", "");
    // Taken after the faults are planted and before the first command, so a difference at the end
    // can come only from the commands.
    const auto before = drive_bytes();

    ProgramRun listed = store("ls 'C:\\USERS\\ANNA\\DESKTOP'");
    // Status 1 says that something was left out; the good entries are listed all the same.
    EXPECT_EQ(listed.status, 1) << listed.output;
    EXPECT_NE(listed.output.find("Letter\t/48\t"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("GARBAGE.TXT\t/-2\t"), std::string::npos) << listed.output;
    for (const char* line : {"not listed: C:\\USERS\\ANNA\\DESKTOP\\GARBAGE.HDR corrupt",
                             "not listed: C:\\USERS\\ANNA\\DESKTOP\\GONE.HDR names a contents that is not there",
                             "not listed: C:\\USERS\\ANNA\\DESKTOP\\NONAME.HDR has no object name"})
        EXPECT_NE(listed.output.find(line), std::string::npos) << line << "\n" << listed.output;
    EXPECT_EQ(listed.output.find("View"), std::string::npos) << "no menu advice on a command line";
    // A listing a second time finds the same: nothing was mended meanwhile.
    EXPECT_EQ(store("ls 'C:\\USERS\\ANNA\\DESKTOP'").output, listed.output);

    struct Shown {
        const char* file;
        const char* said;
    } shows[] = {
        {"GARBAGE.HDR", " is corrupt (a full chunk without \"=\")\n"},
        {"EMPTY.HDR", " holds no records\n"},
        {"NOSUCH.HDR", " does not exist\n"},
    };
    for (const Shown& shown : shows) {
        const std::string path = std::string("C:\\USERS\\ANNA\\DESKTOP\\") + shown.file;
        ProgramRun run = store("show '" + path + "'");
        EXPECT_EQ(run.status, 1) << shown.file;
        // The whole output is compared, so show must print its one message and no part of a
        // record.
        EXPECT_EQ(run.output, "ordano-store: " + path + shown.said);
    }
    // A corrupt header does not make levels fail, unlike ls, show and check on this same store.
    EXPECT_EQ(store("levels 'C:\\USERS\\ANNA\\DESKTOP\\GARBAGE.HDR'").status, 0);
    EXPECT_EQ(store("check").status, 1);
    // One comparison covers all the runs above: ls twice, show three times, levels and check.
    EXPECT_EQ(drive_bytes(), before);
}

// A write-protected disk lists like any other: what can be listed is, what
// cannot is reported.
TEST_F(StoreProgram, ListsAWriteProtectedDiskWithABrokenHeader) {
    add_drives();
    write_host_file(machine_ / "drive_a" / "GARBAGE.HDR", std::string(600, 'x'));
    write_host_file(machine_ / "drive_a" / "NOTE.HDR", "obj_name=Note:\r\ncontents=NOTE.TXT:\r\ndoc_type=48:\r\n");
    write_host_file(machine_ / "drive_a" / "NOTE.TXT", "n");
    const auto before = drive_bytes();
    // The root of the drive is listed here, so the names in the output have a single backslash
    // after the colon.
    ProgramRun listed = store("ls 'A:\\'");
    EXPECT_EQ(listed.status, 1) << listed.output;
    EXPECT_NE(listed.output.find("Note\t/48\t"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("not listed: A:\\GARBAGE.HDR corrupt"), std::string::npos) << listed.output;
    // The corrupt header must still be there: listing reports it and does not delete it.
    EXPECT_EQ(drive_bytes(), before);
}

// More objects than one of the library's lists holds: every one, in the
// list's order.
TEST_F(StoreProgram, ListsEveryObjectOfALargeDirectoryInOrder) {
    const auto big = desktop_ / "BIG";
    write_host_file(desktop_ / "BIG.HDR", "obj_name=Big:\r\ndoc_type=5:\r\n");
    constexpr int kObjects = 2000;
    for (int i = 0; i < kObjects; ++i) {
        // Room for D, seven digits and the closing zero. That makes eight characters, the most a
        // DOS base name can have.
        char name[9];
        // The numbers run backwards, from D0001999 down to D0000000, so files are not created in
        // the order the listing has to show.
        std::snprintf(name, sizeof name, "D%07d", kObjects - 1 - i);
        write_host_file(big / (std::string(name) + ".HDR"), "obj_name=Doc " + std::to_string(kObjects - 1 - i) +
                                                                ":\r\ncontents=" + name + ".TXT:\r\ndoc_type=48:\r\n");
        write_host_file(big / (std::string(name) + ".TXT"), "x");
    }
    // A compartment can be named by its directory or by its header file, and both must give the
    // same full list.
    for (const std::string& path : {std::string("C:\\USERS\\ANNA\\DESKTOP\\BIG"), std::string("C:\\USERS\\ANNA\\DESKTOP\\BIG.HDR")}) {
        ProgramRun listed = store("ls --mode d '" + path + "'");
        ASSERT_EQ(listed.status, 0) << listed.output.substr(0, 400);
        std::vector<std::string> names;
        // Takes the text up to the first tab of each line, which is the object's name. A last
        // piece without a line end would not be counted.
        for (std::size_t start = 0, end; (end = listed.output.find('\n', start)) != std::string::npos; start = end + 1)
            names.push_back(listed.output.substr(start, listed.output.find('\t', start) - start));
        // An ASSERT, because front() and back() below must not be called on an empty list.
        ASSERT_EQ(names.size(), static_cast<std::size_t>(kObjects)) << path;
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "by name, as the library orders them";
        EXPECT_EQ(names.front(), "Doc 0");
        // The order is that of text, not of numbers: Doc 1999 comes before Doc 2, and Doc 999
        // comes last.
        EXPECT_EQ(names.back(), "Doc 999");
    }
}

// repair does what the desktop's listing would, and says so: the headers it
// cannot use go, their contents stays, everything else keeps its bytes.
TEST_F(StoreProgram, RepairDeletesWhatTheDesktopsListingWouldAndSaysSo) {
    write_host_file(desktop_ / "GARBAGE.HDR", std::string(600, 'x'));
    write_host_file(desktop_ / "GARBAGE.TXT", "memo");
    // It has neither a name nor a contents file; the line expected below gives the missing name as
    // the reason.
    write_host_file(desktop_ / "NONAME.HDR", "contents=NONAME.TXT:\r\ndoc_type=48:\r\n");
    write_host_file(desktop_ / "GONE.HDR", "obj_name=Gone:\r\ncontents=GONE.TXT:\r\ndoc_type=48:\r\n");
    auto expected = drive_bytes();
    // The keys are host paths built from the same machine folder as those of drive_bytes(), so
    // erasing these three leaves just what repair must not touch.
    for (const char* gone : {"GARBAGE.HDR", "NONAME.HDR", "GONE.HDR"}) expected.erase((desktop_ / gone).string());

    ProgramRun repaired = store("repair 'C:\\USERS\\ANNA\\DESKTOP'");
    // Faults that were mended do not count as a failure, so the status is 0 and not the 1 that
    // check gives.
    EXPECT_EQ(repaired.status, 0) << repaired.output;
    for (const char* line : {"Deleted C:\\USERS\\ANNA\\DESKTOP\\GARBAGE.HDR: corrupt",
                             "Deleted C:\\USERS\\ANNA\\DESKTOP\\GONE.HDR: names a contents that is not there",
                             "Deleted C:\\USERS\\ANNA\\DESKTOP\\NONAME.HDR: has no object name",
                             "3 of 3 headers deleted\n"})
        EXPECT_NE(repaired.output.find(line), std::string::npos) << line << "\n" << repaired.output;
    EXPECT_EQ(drive_bytes(), expected);
    // A second run shows that the first left nothing behind that repair itself would act on.
    ProgramRun again = store("repair 'C:\\USERS\\ANNA\\DESKTOP'");
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.output, "Nothing to repair in C:\\USERS\\ANNA\\DESKTOP\n");
    // GARBAGE.TXT is now a plain DOS file without a header, which check does not count as a fault.
    EXPECT_EQ(store("check 'C:\\USERS\\ANNA\\DESKTOP'").status, 0);
}

// Every lock field check reports, on a local or a network drive, unlock
// clears; by the compartment's folder or its header file.
TEST_F(StoreProgram, UnlockClearsEveryLockFieldCheckReports) {
    add_drives();
    struct Case {
        std::filesystem::path folder; // host folder of the compartment's directory
        std::string dos;              // DOS path of that directory
        std::string field;
        // The values differ on purpose: 100000 and even 0ab, which is not a number of six digits,
        // must count as held just like 000003.
        std::string by; // what unlock is given: "folder" or "header"
    } cases[] = {
        {desktop_, "C:\\USERS\\ANNA\\DESKTOP", "100002", "folder"},
        {desktop_, "C:\\USERS\\ANNA\\DESKTOP", "0ab", "header"},
        {machine_ / "drive_n", "N:\\", "000003", "folder"},
        {machine_ / "drive_n", "N:\\", "100000", "header"},
    };
    auto in = [](const std::string& directory, const std::string& name) {
        return directory + (directory.back() == '\\' ? "" : "\\") + name;
    };
    for (const Case& c : cases) {
        const std::string records = "obj_name=Files:\r\ndoc_type=5:\r\nref_count=" + c.field +
                                    ":\r\naccessed_uid_name=bea:\r\n";
        write_host_file(c.folder / "FILES.HDR", records);
        // The compartment's directory has to exist, or check would report missing contents too.
        std::filesystem::create_directories(c.folder / "FILES");
        const std::string header = in(c.dos, "FILES.HDR");
        ProgramRun checked = store("check '" + c.dos + "'");
        EXPECT_EQ(checked.status, 1) << c.dos << c.field;
        EXPECT_NE(checked.output.find("lock-held " + header), std::string::npos) << checked.output;

        // Given the folder, unlock has to find the header beside it: C:\USERS\ANNA\DESKTOP\FILES
        // leads to FILES.HDR in DESKTOP.
        ProgramRun unlocked = store("unlock '" + (c.by == "folder" ? in(c.dos, "FILES") : header) + "'");
        EXPECT_EQ(unlocked.status, 0) << unlocked.output;
        EXPECT_NE(unlocked.output.find("Lock field of " + header + ": " + c.field + "; last accessed by bea"),
                  std::string::npos)
            << unlocked.output;
        EXPECT_NE(unlocked.output.find("Reset to 000000\n"), std::string::npos) << unlocked.output;
        // Only the lock's value may change. The name of the last user stays in the header, and 0ab
        // becomes six zeros like the others.
        EXPECT_EQ(read_host_file(c.folder / "FILES.HDR"),
                  "obj_name=Files:\r\ndoc_type=5:\r\nref_count=000000:\r\naccessed_uid_name=bea:\r\n")
            << c.dos << " " << c.field;
        ProgramRun clean = store("check '" + c.dos + "'");
        EXPECT_EQ(clean.output.find("lock-held"), std::string::npos) << clean.output;

        // Taken after the lock is cleared, so it shows that unlocking a free compartment does not
        // write the header again.
        const auto before = drive_bytes();
        ProgramRun nothing = store("unlock '" + header + "'");
        EXPECT_EQ(nothing.status, 0);
        EXPECT_EQ(nothing.output, header + " holds no lock (000000): nothing changed\n");
        EXPECT_EQ(drive_bytes(), before);
        // The next case on the same folder starts without this header.
        std::filesystem::remove(c.folder / "FILES.HDR");
    }
    // A path that leads to no header is status 1, not the 2 of a mistaken command line.
    EXPECT_EQ(store("unlock 'C:\\USERS\\ANNA\\DESKTOP\\NOSUCH'").status, 1);
}

// What people try first: --help, COMMAND --help, --version, and a mistake.
TEST(StoreProgramFlags, HelpVersionAndMistakesNameWhatIsValid) {
    // No machine is made or named here, so help, version and the error messages must work without
    // one and without a login.
    const std::string tool = std::string(STORE_PROGRAM);
    ProgramRun help = run_program(tool + " --help");
    EXPECT_EQ(help.status, 0);
    // Searching backwards from position 0 can match only at the start, so the usage line must be
    // the first thing printed.
    EXPECT_EQ(help.output.rfind("usage: ordano-store [--machine DIR] [--user NAME] COMMAND", 0), 0u) << help.output;
    // The line break and two spaces tie each command to the start of its own line in the list, so
    // a mention elsewhere in the help does not count.
    for (const char* command :
         {"ls DOSPATH", "show HEADER", "levels DOSPATH", "check [DOSPATH]", "unlock DOSPATH", "repair DOSPATH"})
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
    // A mistake on the command line is status 2, which scripts can tell from the 1 of a store with
    // faults.
    EXPECT_EQ(option.status, 2);
    EXPECT_NE(option.output.find("unknown option --frob (the options are --machine, --user, --help, --version, "
                                 "--mode, --order, --json)"),
              std::string::npos)
        << option.output;
    ProgramRun command = run_program(tool + " lst X");
    EXPECT_EQ(command.status, 2);
    EXPECT_NE(command.output.find("unknown command lst (the commands are ls, show, levels, check, unlock, repair)"),
              std::string::npos)
        << command.output;
}

} // namespace
