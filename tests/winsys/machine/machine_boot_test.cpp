// A booted machine starts its first program from the WIN line of AUTOEXEC.BAT
// as a task with the machine's services and the program's command line.
#include "winsys/machine/machine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "tests/support/scratch_dir.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/kernel/modules/ne_stub.h"
#include "winsys/kernel/programs/environment_api.h"
#include "winsys/kernel/tasks/task_api.h"
#include "winsys/machine/machine_builder.h"

namespace winsys {
namespace {

using ordano::testing::read_host_file;
using ordano::testing::ScratchDir;
using ordano::testing::write_host_file;

// The test program writes its command line and what it sees of the platform
// to C:\RAN.TXT through the C runtime, as a program of the machine would.
int greeter_main(HINSTANCE, HINSTANCE, LPSTR command_line, int show) {
    // Binary mode keeps the C runtime from translating bytes, so the file holds exactly the text
    // built below.
    int file = crt::open("C:\\RAN.TXT", crt::o_wronly | crt::o_creat | crt::o_binary, 0);
    if (file < 0) return 1;
    // The three fields are the arguments, the show value and the task count, for example "hello
    // world|1|1" for a program that runs alone.
    std::string line = std::string(command_line) + "|" + std::to_string(show) + "|" +
                       std::to_string(GetNumTasks());
    crt::write(file, line.data(), static_cast<unsigned>(line.size()));
    crt::close(file);
    return 0;
}

// Writes a program file that carries a module name but none of the test's code. The code that runs
// is the win_main registered under the same name.
void write_stub(const std::filesystem::path& path, const char* module) {
    auto bytes = modules::make_ne_stub({.module_name = module, .kind = modules::ModuleKind::program});
    write_host_file(path, std::string(bytes.begin(), bytes.end()));
}

class MachineBoot : public ::testing::Test {
  protected:
    void SetUp() override {
        // With no stubs folder in the options the machine gets no CLOCK.EXE, which a later test
        // relies on.
        ASSERT_TRUE(create_machine(scratch_ / "m", {}));
        write_stub(scratch_ / "m" / "drive_c" / "WINDOWS" / "GREETER.EXE", "GREETER");
        ASSERT_TRUE(registry_.add({.name = "GREETER",
                                   .file_name = "GREETER.EXE",
                                   .kind = modules::ModuleKind::program,
                                   .win_main = &greeter_main}));
    }

    // A failed boot is recorded as a test failure and gives null, so callers must check the
    // pointer before using it.
    std::unique_ptr<Machine> boot() {
        auto machine = Machine::boot(scratch_ / "m", registry_);
        EXPECT_TRUE(machine) << (machine ? "" : machine.error());
        return machine ? std::move(*machine) : nullptr;
    }

    std::string ran() { return read_host_file(scratch_ / "m" / "drive_c" / "RAN.TXT"); }

    ScratchDir scratch_;
    modules::ModuleRegistry registry_;
};

TEST_F(MachineBoot, StartsTheWinLineProgramWithItsArguments) {
    write_host_file(scratch_ / "m" / "drive_c" / "AUTOEXEC.BAT",
                    "PATH C:\\WINDOWS\r\nWIN GREETER.EXE hello world\r\n");
    auto machine = boot();
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->first_program(""), "GREETER.EXE hello world");
    UINT started = machine->start_first_program("");
    // As with WinExec, a result of 32 or more means the program started and smaller values are
    // error codes.
    EXPECT_GE(started, 32u);
    // The program's output is read after this run, which gives it the chance to finish if it was
    // still waiting.
    machine->scheduler().run_until_idle();
    EXPECT_EQ(ran(), "hello world|1|1");
}

// This test keeps the AUTOEXEC.BAT that create_machine wrote. With an empty host command line the
// choice falls to the shell, clock.exe, which is not on this drive and gives error 2. The failed
// start leaves no task behind, as the greeter then counts 1.
TEST_F(MachineBoot, TheHostCommandLineWinsAndTheShellIsTheLastResort) {
    auto machine = boot();
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->first_program(""), "clock.exe");
    EXPECT_EQ(machine->start_first_program(""), 2u); // no such program on the machine
    EXPECT_GE(machine->start_first_program("C:\\WINDOWS\\GREETER.EXE from host"), 32u);
    machine->scheduler().run_until_idle();
    EXPECT_EQ(ran(), "from host|1|1");
}

TEST_F(MachineBoot, ProgramsSeeTheDosEnvironmentOfAutoexec) {
    write_host_file(scratch_ / "m" / "drive_c" / "AUTOEXEC.BAT",
                    "PATH C:\\WINDOWS;C:\\ORDANO\r\nSET TEMP=C:\\TEMP\r\nWIN\r\n");
    auto machine = boot();
    ASSERT_TRUE(machine);
    // The host is not a task, so the machine's host context is put in force for this scope before
    // the call below, which works on the current context.
    kernel::ScopedTaskContext host(machine->host_context());
    std::vector<std::string> seen;
    // The environment is a run of NUL-terminated strings closed by an empty one. Each step skips
    // the text and its NUL: "TEMP=C:\\TEMP" has 12 characters, so the pointer moves by 13.
    for (const char* entry = GetDOSEnvironment(); *entry != '\0'; entry += std::strlen(entry) + 1)
        seen.emplace_back(entry);
    EXPECT_EQ(seen, (std::vector<std::string>{"PATH=C:\\WINDOWS;C:\\ORDANO", "TEMP=C:\\TEMP"}));
}

TEST_F(MachineBoot, RefusesAMachineWhoseFixedDriveFolderIsMissing) {
    // The folder "nowhere" is never created. Machine::boot is called directly because the
    // fixture's boot() would report the expected refusal as a failure.
    write_host_file(scratch_ / "m" / "machine.ini", "[drives]\nC = drive_c\nD = nowhere, fixed\n");
    auto machine = Machine::boot(scratch_ / "m", registry_);
    ASSERT_FALSE(machine);
    EXPECT_NE(machine.error().find("drive D: needs its host folder"), std::string::npos);
}

TEST_F(MachineBoot, ARemovableDriveWithoutItsFolderIsNotReady) {
    write_host_file(scratch_ / "m" / "machine.ini", "[drives]\nC = drive_c\nA = floppy, removable\n");
    auto machine = boot();
    ASSERT_TRUE(machine);
    // DOS numbers drives from 1 for A:, with 0 for the current drive. The missing floppy folder
    // does not stop the boot and shows up as an error when the drive is used.
    auto free = machine->dos().disk_free(machine->host_dos_state(), 1);
    ASSERT_FALSE(free);
    EXPECT_EQ(free.error(), dos::DosError::not_ready);
}

} // namespace
} // namespace winsys
