/*
 * Builds machine folders inside scratch directories and compares the files on disk with what the
 * options asked for. A test first writes stub sets, one subfolder each, then calls create_machine
 * or add_to_machine and reads the result back. The platform set goes into the WINDOWS folder
 * without being named, while any other set is copied when an addition names it, into that
 * addition's folder. Failures come back as results with an error text, so the tests can also check
 * what a refused call left on disk.
 */
#include "winsys/machine/machine_builder.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"
#include "winsys/machine/machine_config.h"

namespace winsys {
namespace {

using ordano::testing::read_host_file;
using ordano::testing::ScratchDir;
using ordano::testing::write_host_file;

// The stubs folder also holds an "apps" set, but no addition names it. Neither its library, its
// folder nor an [APPS] section may therefore appear in the new machine.
TEST(MachineBuilder, MakesAFreshMachine) {
    ScratchDir scratch;
    write_host_file(scratch / "stubs" / "platform" / "CLOCK.EXE", "MZ clock");
    write_host_file(scratch / "stubs" / "apps" / "APPLIB.DLL", "MZ lib");
    auto made = create_machine(scratch / "m", {.stubs_folder = scratch / "stubs"});
    ASSERT_TRUE(made) << made.error();

    // Loading the written machine.ini with the normal reader proves that the file is one a machine
    // can be configured from, not just that it exists.
    auto config = load_machine_ini((scratch / "m").string());
    ASSERT_TRUE(config) << config.error().text();
    ASSERT_NE(config->drive('C'), nullptr);
    EXPECT_EQ(config->windows_directory, "C:\\WINDOWS");

    const auto c = scratch / "m" / "drive_c";
    EXPECT_NE(read_host_file(c / "AUTOEXEC.BAT").find("PATH C:\\WINDOWS"), std::string::npos);
    EXPECT_NE(read_host_file(c / "CONFIG.SYS").find("FILES="), std::string::npos);
    // The search text includes the CR LF pair, so it checks the DOS line ending as well as the
    // section name.
    EXPECT_NE(read_host_file(c / "WINDOWS" / "WIN.INI").find("[windows]\r\n"), std::string::npos);
    EXPECT_NE(read_host_file(c / "WINDOWS" / "SYSTEM.INI").find("shell=clock.exe"),
              std::string::npos);
    EXPECT_EQ(read_host_file(c / "WINDOWS" / "WIN.INI").find("[APPS]"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(c / "APPS"));
    EXPECT_FALSE(std::filesystem::exists(c / "WINDOWS" / "APPLIB.DLL"));
}

// One addition has a folder, a stub set and WIN.INI text; the other has just a folder, which must
// still be created. The "test" set is present but not named, so TESTLIB.DLL must reach neither
// folder.
TEST(MachineBuilder, AdditionsPlaceTheirStubsAndExtendWinIni) {
    ScratchDir scratch;
    write_host_file(scratch / "stubs" / "platform" / "CLOCK.EXE", "MZ clock");
    write_host_file(scratch / "stubs" / "apps" / "APPLIB.DLL", "MZ lib");
    write_host_file(scratch / "stubs" / "test" / "TESTLIB.DLL", "MZ test");
    const NewMachineOptions options{
        .stubs_folder = scratch / "stubs",
        .additions = {{.folder = "APPS", .stub_set = "apps", .win_ini = "[APPS]\r\nDirectory=c:\\apps\r\n"},
                      {.folder = "DATA"}},
    };
    ASSERT_TRUE(create_machine(scratch / "m", options));
    const auto c = scratch / "m" / "drive_c";
    EXPECT_EQ(read_host_file(c / "WINDOWS" / "CLOCK.EXE"), "MZ clock");
    EXPECT_EQ(read_host_file(c / "APPS" / "APPLIB.DLL"), "MZ lib");
    EXPECT_TRUE(std::filesystem::is_directory(c / "DATA"));
    EXPECT_FALSE(std::filesystem::exists(c / "APPS" / "TESTLIB.DLL"));
    EXPECT_FALSE(std::filesystem::exists(c / "WINDOWS" / "TESTLIB.DLL"));
    const std::string win_ini = read_host_file(c / "WINDOWS" / "WIN.INI");
    EXPECT_NE(win_ini.find("[windows]\r\n"), std::string::npos);
    // The two line ends before [APPS] demand a blank line between the standard sections and the
    // added one.
    EXPECT_NE(win_ini.find("\r\n\r\n[APPS]\r\nDirectory=c:\\apps\r\n"), std::string::npos);
}

// The WIN.INI is replaced with a marker text first, so any rewriting by the second call would
// show.
TEST(MachineBuilder, NeverOverwritesAMachine) {
    ScratchDir scratch;
    ASSERT_TRUE(create_machine(scratch / "m", {}));
    write_host_file(scratch / "m" / "drive_c" / "WINDOWS" / "WIN.INI", "[mine]\r\n");
    auto again = create_machine(scratch / "m", {});
    ASSERT_FALSE(again);
    EXPECT_NE(again.error().find("already holds a machine"), std::string::npos);
    EXPECT_EQ(read_host_file(scratch / "m" / "drive_c" / "WINDOWS" / "WIN.INI"), "[mine]\r\n");
}

// A stub set that is not there fails the whole machine, naming the set, and
// leaves nothing behind: not the new folder, nor anything in an empty one.
TEST(MachineBuilder, AMissingStubSetMakesNothing) {
    ScratchDir scratch;
    write_host_file(scratch / "stubs" / "platform" / "CLOCK.EXE", "MZ clock");
    // The set's folder exists but is empty, and that counts as missing just as an absent folder
    // would.
    std::filesystem::create_directories(scratch / "stubs" / "apps");
    const NewMachineOptions options{.stubs_folder = scratch / "stubs",
                                    .additions = {{.folder = "APPS", .stub_set = "apps"}}};
    auto made = create_machine(scratch / "m", options);
    ASSERT_FALSE(made);
    EXPECT_NE(made.error().find((scratch / "stubs" / "apps").string()), std::string::npos) << made.error();
    // CLOCK.EXE was available, so the platform set alone could have been installed; the failed
    // addition must still leave no part of the machine.
    EXPECT_FALSE(std::filesystem::exists(scratch / "m"));

    // A target folder that was there before the call is kept, but must stay empty. Here the whole
    // stubs folder is absent, so even the platform set cannot be found.
    std::filesystem::create_directories(scratch / "empty");
    EXPECT_FALSE(create_machine(scratch / "empty", {.stubs_folder = scratch / "none"}));
    EXPECT_TRUE(std::filesystem::is_empty(scratch / "empty"));
}

// An existing machine gets what it lacks: the folder and its stubs, the
// WIN.INI keys it has not; its own keys and values stay, and a second run
// changes no byte.
TEST(MachineBuilder, AddingToAMachineKeepsWhatItHasAndRepeatsToNoChange) {
    ScratchDir scratch;
    write_host_file(scratch / "stubs" / "platform" / "CLOCK.EXE", "MZ clock");
    write_host_file(scratch / "stubs" / "apps" / "APPLIB.DLL", "MZ lib 2");
    ASSERT_TRUE(create_machine(scratch / "m", {.stubs_folder = scratch / "stubs"}));
    const auto c = scratch / "m" / "drive_c";
    const auto win_ini = c / "WINDOWS" / "WIN.INI";
    // An older copy of the library is put in place to show that stub files are replaced by the
    // set's version, unlike WIN.INI values, which are kept.
    write_host_file(c / "APPS" / "APPLIB.DLL", "MZ lib 1");
    // The section is written in lower case while the addition uses [APPS], so the merge has to
    // match section names without regard to case. Level is 9 here and 1 in the addition, which
    // makes it visible whose value survives.
    write_host_file(win_ini, read_host_file(win_ini) + "[apps]\r\nUser=anna\r\nLevel=9\r\n");
    const NewMachineOptions options{
        .stubs_folder = scratch / "stubs",
        .additions = {{.folder = "APPS", .stub_set = "apps", .win_ini = "[APPS]\r\nDirectory=c:\\apps\r\nLevel=1\r\n"}},
    };
    auto added = add_to_machine(scratch / "m", options);
    ASSERT_TRUE(added) << added.error();
    EXPECT_EQ(read_host_file(c / "APPS" / "APPLIB.DLL"), "MZ lib 2");
    const std::string once = read_host_file(win_ini);
    // The one missing key, Directory, goes to the end of the existing section, after User and
    // Level, and the section keeps its own spelling.
    EXPECT_NE(once.find("[apps]\r\nUser=anna\r\nLevel=9\r\nDirectory=c:\\apps\r\n"), std::string::npos) << once;
    EXPECT_EQ(once.find("Level=1"), std::string::npos);
    EXPECT_EQ(once.find("[APPS]"), std::string::npos) << "one section, not two";

    // All keys are present now, so the merge has nothing to add and the file must match the copy
    // taken after the first run.
    ASSERT_TRUE(add_to_machine(scratch / "m", options));
    EXPECT_EQ(read_host_file(win_ini), once);

    // With the set gone the same call has to fail, even though the machine already holds the
    // library from the earlier runs.
    std::filesystem::remove_all(scratch / "stubs" / "apps");
    auto missing = add_to_machine(scratch / "m", options);
    EXPECT_FALSE(missing);
    EXPECT_EQ(read_host_file(win_ini), once);
    EXPECT_FALSE(add_to_machine(scratch / "nothing", options)) << "no machine there";
}

} // namespace
} // namespace winsys
