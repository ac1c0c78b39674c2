/*
 * Creates machines in scratch folders with create_machine and checks the files that land on the
 * host disk. The cases are a plain machine, one with the system stubs copied in, and a second
 * attempt on a folder already in use. Stub files hold short marker texts, so a copy can be
 * recognised by its content.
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

TEST(MachineBuilder, MakesAFreshMachine) {
    ScratchDir scratch;
    // The stub is there to be copied, but with_system is not set. The check at the end of the test
    // shows that it stays out.
    write_host_file(scratch / "stubs" / "system" / "KESTCONF.DLL", "MZ conf");
    auto made = create_machine(scratch / "m", {.stubs_folder = scratch / "stubs"});
    ASSERT_TRUE(made) << made.error();

    // Reading machine.ini back through the real loader shows that the written file is accepted,
    // not merely that it exists.
    auto config = load_machine_ini((scratch / "m").string());
    ASSERT_TRUE(config) << config.error().text();
    ASSERT_NE(config->drive('C'), nullptr);
    EXPECT_EQ(config->windows_directory, "C:\\WINDOWS");

    const auto c = scratch / "m" / "drive_c";
    EXPECT_NE(read_host_file(c / "AUTOEXEC.BAT").find("PATH C:\\WINDOWS"), std::string::npos);
    EXPECT_NE(read_host_file(c / "CONFIG.SYS").find("FILES="), std::string::npos);
    // The line break is part of the search because the file must have DOS line ends.
    EXPECT_NE(read_host_file(c / "WINDOWS" / "WIN.INI").find("[windows]\r\n"), std::string::npos);
    EXPECT_NE(read_host_file(c / "WINDOWS" / "SYSTEM.INI").find("shell=progman.exe"),
              std::string::npos);
    // Without the system there is no installation, so WIN.INI must not name a directory for one.
    EXPECT_EQ(read_host_file(c / "WINDOWS" / "WIN.INI").find("[ORDANO]"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(c / "ORDANO"));
}

// The source folder decides the target: platform files go to WINDOWS, system files to ORDANO, and
// test files to neither.
TEST(MachineBuilder, WithSystemPlacesTheStubsAndNamesTheInstallationDirectory) {
    ScratchDir scratch;
    write_host_file(scratch / "stubs" / "platform" / "CLOCK.EXE", "MZ clock");
    write_host_file(scratch / "stubs" / "system" / "KESTCONF.DLL", "MZ conf");
    write_host_file(scratch / "stubs" / "test" / "TESTLIB.DLL", "MZ test");
    ASSERT_TRUE(create_machine(scratch / "m", {.with_system = true, .stubs_folder = scratch / "stubs"}));
    const auto c = scratch / "m" / "drive_c";
    EXPECT_EQ(read_host_file(c / "WINDOWS" / "CLOCK.EXE"), "MZ clock");
    EXPECT_EQ(read_host_file(c / "ORDANO" / "KESTCONF.DLL"), "MZ conf");
    EXPECT_FALSE(std::filesystem::exists(c / "ORDANO" / "TESTLIB.DLL"));
    EXPECT_FALSE(std::filesystem::exists(c / "WINDOWS" / "TESTLIB.DLL"));
    // The key must follow its section header directly, since the search text spans both lines.
    EXPECT_NE(read_host_file(c / "WINDOWS" / "WIN.INI").find("[ORDANO]\r\nDirectory=c:\\ordano"),
              std::string::npos);
}

TEST(MachineBuilder, NeverOverwritesAMachine) {
    ScratchDir scratch;
    ASSERT_TRUE(create_machine(scratch / "m", {}));
    // The file is changed after the first creation, so a second one that wrote anything here would
    // show. The error alone would not prove that, as it could come after files had been replaced.
    write_host_file(scratch / "m" / "drive_c" / "WINDOWS" / "WIN.INI", "[mine]\r\n");
    auto again = create_machine(scratch / "m", {});
    ASSERT_FALSE(again);
    EXPECT_NE(again.error().find("already holds a machine"), std::string::npos);
    EXPECT_EQ(read_host_file(scratch / "m" / "drive_c" / "WINDOWS" / "WIN.INI"), "[mine]\r\n");
}

} // namespace
} // namespace winsys
