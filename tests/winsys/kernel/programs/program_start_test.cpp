/*
 * Starts the built-in TESTAPP and follows its life through the journal, the module functions and
 * the launcher. WinExec returns as soon as the program first waits, so its "run" entry is there at
 * once, while "woken" appears only after a test wakes the task and lets the scheduler run. The
 * last test loads a library the same way, from a stub file on a DOS drive that names a registered
 * module.
 */
#include "program_machine.h"
#include "winsys/kernel/modules/module_api.h"
#include "winsys/kernel/programs/program_api.h"

#include <gtest/gtest.h>

namespace {

using namespace ordano::testing;
using winsys::modules::ModuleKind;

class ProgramStart : public ::testing::Test {
  protected:
    // The stub lies in the Windows directory, so a bare TESTAPP is found from any current
    // directory.
    void SetUp() override { machine_.put_stub("WINDOWS/TESTAPP.EXE", "TESTAPP", ModuleKind::program); }
    ProgramMachine machine_;
};

TEST_F(ProgramStart, ReturnsAtTheFirstWaitWithCommandLineShowAndDirectory) {
    // The two blanks before /x must arrive unchanged, and SW_SHOWMINIMIZED appears in the journal
    // as 2.
    const UINT instance = WinExec("testapp C:\\WORK\\LETTER.TXT  /x", SW_SHOWMINIMIZED);
    ASSERT_GE(instance, 32u);
    // It ran up to its first wait, not past it.
    EXPECT_EQ(machine_.journal,
              (Journal{"run [C:\\WORK\\LETTER.TXT  /x] show 2 first in C:\\WORK entered"}));
    EXPECT_FALSE(machine_.launcher->program_ended(static_cast<HINSTANCE>(instance)));

    char name[80];
    ASSERT_GT(GetModuleFileName(static_cast<HINSTANCE>(instance), name, sizeof name), 0);
    EXPECT_STREQ(name, "C:\\WINDOWS\\TESTAPP.EXE");
    EXPECT_EQ(GetModuleHandle("TESTAPP"), instance);
}

TEST_F(ProgramStart, SecondStartHasThePreviousInstanceAndEndingReleasesIt) {
    const auto first = static_cast<HINSTANCE>(WinExec("TESTAPP.EXE", SW_SHOWNORMAL));
    const auto second = static_cast<HINSTANCE>(WinExec("TESTAPP.EXE one", SW_SHOWNORMAL));
    ASSERT_GE(first, 32);
    ASSERT_GE(second, 32);
    EXPECT_NE(first, second);
    EXPECT_EQ(machine_.journal,
              (Journal{"run [] show 1 first in C:\\WORK entered", "run [one] show 1 second in C:\\WORK entered"}));
    // Both instances belong to one module, so asking through either handle counts two.
    EXPECT_EQ(GetModuleUsage(first), 2);

    // Wake both; they end and their instances go.
    for (const HINSTANCE instance : {first, second}) {
        // The scheduler wakes tasks, not instances, so the task is looked up through the module
        // table.
        const winsys::modules::ModuleInstance* running = machine_.modules->find(instance);
        ASSERT_NE(running, nullptr);
        EXPECT_TRUE(machine_.scheduler->wake(running->task));
    }
    // The woken tasks get to run here. Two "run" and two "woken" entries make the four below.
    machine_.scheduler->run_until_idle();
    EXPECT_EQ(machine_.journal.size(), 4u);
    EXPECT_EQ(machine_.journal.back(), "woken");
    EXPECT_EQ(GetModuleUsage(first), 0);
    EXPECT_EQ(GetModuleHandle("TESTAPP"), 0);
    EXPECT_TRUE(machine_.launcher->program_ended(first));
}

TEST_F(ProgramStart, TheNewTaskInheritsTheCallersDirectoriesNotItsLaterChanges) {
    machine_.put("DOCS/README.TXT", "x");
    // Visits D: first, so the new task must take over the drive that is current last, C:, with its
    // directory.
    ASSERT_TRUE(machine_.dos->change_directory(*machine_.host_dos, "D:\\").ok());
    ASSERT_TRUE(machine_.dos->change_directory(*machine_.host_dos, "C:\\DOCS").ok());
    ASSERT_GE(WinExec("TESTAPP", SW_SHOWNORMAL), 32u);
    EXPECT_EQ(machine_.journal.back(), "run [] show 1 first in C:\\DOCS entered");
    // The new task's state is its own copy.
    ASSERT_TRUE(machine_.dos->change_directory(*machine_.host_dos, "C:\\").ok());
    const auto* running = machine_.modules->find(GetModuleHandle("TESTAPP"));
    ASSERT_NE(running, nullptr);
    winsys::kernel::Task* task = machine_.scheduler->find(running->task);
    ASSERT_NE(task, nullptr);
    // Drive 3 is C:. The caller has moved to the root since, but the task still has DOCS, given
    // without a leading backslash.
    EXPECT_EQ(*machine_.dos->current_directory(*task->context().dos_state, 3), "DOCS");
}

TEST_F(ProgramStart, LibrariesComeFromTheDosDrives) {
    winsys::modules::ModuleDefinition library;
    library.name = "KESTLANG";
    // Registered after the machine was built, and still found when it is loaded.
    ASSERT_TRUE(machine_.registry.add(std::move(library)).ok());
    machine_.put_stub("WINDOWS/SYSTEM/KESTLANG.DLL", "KESTLANG", ModuleKind::library);

    const HINSTANCE loaded = LoadLibrary("kestlang.dll");
    ASSERT_GE(loaded, 32);
    char name[80];
    GetModuleFileName(loaded, name, sizeof name);
    EXPECT_STREQ(name, "C:\\WINDOWS\\SYSTEM\\KESTLANG.DLL");
    // Released before the file is removed, so the next LoadLibrary cannot be answered by a copy
    // still in use.
    FreeLibrary(loaded);

    std::filesystem::remove(machine_.host("c/WINDOWS/SYSTEM/KESTLANG.DLL"));
    // The module is still registered, but without its file on the drive it does not load. A
    // missing directory gives 3 instead of 2.
    EXPECT_EQ(LoadLibrary("KESTLANG.DLL"), 2);
    EXPECT_EQ(LoadLibrary("C:\\NOWHERE\\KESTLANG.DLL"), 3);
}

} // namespace
