/*
 * Checks the module table through the calls a program makes: loading by name or path, use counts,
 * export lookup, search order, error codes and program instances. Every test builds its own
 * ModuleMachine and places stubs on its drive in memory before loading, so handles, counters and
 * journal start afresh. The journal shows in which order start, exit and the end of a state
 * happened, and the number returned by CounterBump shows which state a call reached.
 */
#include "module_fixture.h"
#include "winsys/kernel/modules/module_api.h"

#include <gtest/gtest.h>

namespace {

using namespace ordano::testing;
using winsys::modules::LoadError;
using winsys::modules::ModuleKind;

using Bump = int (*)();
using OwnInstance = HINSTANCE (*)();

// Looks the export up anew on every call and adds one to that instance's count. The result of the
// lookup is called unchecked, so the handle must belong to a loaded counter library.
int bump(HINSTANCE library) {
    return reinterpret_cast<Bump>(GetProcAddress(library, "CounterBump"))();
}

// The returned length leaves out the closing NUL, so a failed lookup, which returns 0, gives an
// empty string.
std::string file_name_of(HINSTANCE instance) {
    char buffer[128];
    const int length = GetModuleFileName(instance, buffer, sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(length));
}

TEST(ModuleTable, OneCodeUnderTwoNamesKeepsTwoStates) {
    ModuleMachine machine;
    machine.place_stub("C:\\WINDOWS\\KESTTEST.DLL", "KESTTEST");
    machine.place_stub("C:\\WINDOWS\\KITEST.DLL", "KITEST");

    const HINSTANCE kest = LoadLibrary("kesttest.dll");
    const HINSTANCE ki = LoadLibrary("KITEST.DLL");
    ASSERT_GE(kest, 32);
    ASSERT_GE(ki, 32);
    EXPECT_NE(kest, ki);

    EXPECT_EQ(bump(kest), 1);
    EXPECT_EQ(bump(kest), 2);
    // With a counter shared between the names this would be 3. It is 1, and KESTTEST goes on to 3
    // in the next line, so neither library touches the other's state.
    EXPECT_EQ(bump(ki), 1);
    EXPECT_EQ(bump(kest), 3);

    // Each export ran in the instance it was bound through, and the caller's
    // instance is current again afterwards.
    EXPECT_EQ(reinterpret_cast<OwnInstance>(GetProcAddress(kest, MAKEINTRESOURCE(2)))(), kest);
    EXPECT_EQ(reinterpret_cast<OwnInstance>(GetProcAddress(ki, MAKEINTRESOURCE(2)))(), ki);
    // The test runs outside every module, so 0 is the value that has to be back once the exports
    // have returned.
    EXPECT_EQ(machine.context.module_instance, 0);
    // ... with its own local heap current.
    using OwnHeap = winsys::memory::LocalHeap* (*)();
    EXPECT_EQ(reinterpret_cast<OwnHeap>(GetProcAddress(kest, "OWNHEAP"))(), machine.table->find(kest)->heap.get());
    EXPECT_EQ(reinterpret_cast<OwnHeap>(GetProcAddress(ki, "OWNHEAP"))(), machine.table->find(ki)->heap.get());
    EXPECT_NE(machine.table->find(kest)->heap.get(), machine.table->find(ki)->heap.get());
    EXPECT_EQ(machine.context.local_heap, nullptr);
    // One start for each name, although both run the same routine; the name in the line comes from
    // the state that routine found.
    EXPECT_EQ(machine.journal, (Journal{"KESTTEST start", "KITEST start"}));
}

TEST(ModuleTable, OneNameLoadedByTwoTasksSharesOneState) {
    ModuleMachine machine;
    machine.place_stub("C:\\WINDOWS\\KESTTEST.DLL", "KESTTEST");
    const HINSTANCE first = LoadLibrary("KESTTEST.DLL");
    ASSERT_GE(first, 32);
    EXPECT_EQ(bump(first), 1);

    // A copy of the first task's context with another task number. It points at the same module
    // table, so the second load meets the first one's instance.
    winsys::kernel::TaskContext other = machine.context;
    other.task = 2;
    {
        winsys::kernel::ScopedTaskContext second_task(other);
        // A full path in another case must lead to the library already loaded by its bare name.
        const HINSTANCE again = LoadLibrary("C:\\windows\\kesttest.dll");
        EXPECT_EQ(again, first);
        EXPECT_EQ(GetModuleUsage(again), 2);
        // The first task's bump left the count at 1, so the second task gets 2 and the first one
        // then gets 3.
        EXPECT_EQ(bump(again), 2);
    }
    EXPECT_EQ(bump(first), 3);
    EXPECT_EQ(machine.journal, (Journal{"KESTTEST start"})); // started once
}

TEST(ModuleTable, UseCountsAndUnload) {
    ModuleMachine machine;
    machine.place_stub("C:\\WINDOWS\\KESTTEST.DLL", "KESTTEST");
    // No extension is given; the load still finds KESTTEST.DLL, and the next line shows that both
    // spellings reach one instance.
    const HINSTANCE library = LoadLibrary("KESTTEST");
    ASSERT_GE(library, 32);
    ASSERT_EQ(LoadLibrary("KESTTEST.DLL"), library);
    bump(library);
    EXPECT_EQ(GetModuleUsage(library), 2);

    FreeLibrary(library);
    EXPECT_EQ(GetModuleUsage(library), 1);
    EXPECT_EQ(GetModuleHandle("KESTTEST"), library);
    // Just the start line so far: with one use left, neither the exit routine nor the end of the
    // state has come.
    EXPECT_EQ(machine.journal.size(), 1u);

    FreeLibrary(library);
    // The exit routine must run before the state is destroyed, because it reads the state to write
    // its line.
    EXPECT_EQ(machine.journal, (Journal{"KESTTEST start", "KESTTEST exit", "KESTTEST state gone"}));
    EXPECT_EQ(GetModuleHandle("KESTTEST"), 0);
    EXPECT_EQ(GetModuleUsage(library), 0);
    // The handle outlived its instance, so the lookup finds nothing instead of returning an
    // address into the unloaded library.
    EXPECT_EQ(GetProcAddress(library, "CounterBump"), nullptr);
    FreeLibrary(library); // a stale handle does nothing
    EXPECT_EQ(machine.journal.size(), 3u);

    // A new load is a new instance with a fresh state.
    const HINSTANCE reloaded = LoadLibrary("KESTTEST.DLL");
    ASSERT_GE(reloaded, 32);
    EXPECT_EQ(bump(reloaded), 1);
}

// A library freed by its last user while a call of its code runs (the user
// a call was sent to ends): the code runs on with its state, which goes when
// the call returns; the library is out of every lookup at once.
TEST(ModuleTable, ALibraryFreedWhileItsCodeRunsKeepsItsStateUntilTheCallReturns) {
    ModuleMachine machine;
    machine.place_stub("C:\\WINDOWS\\KESTTEST.DLL", "KESTTEST");
    const HINSTANCE library = LoadLibrary("KESTTEST.DLL");
    ASSERT_GE(library, 32);
    EXPECT_EQ(bump(library), 1);
    const auto free_self = reinterpret_cast<Bump>(GetProcAddress(library, "FREESELFBUMP"));
    ASSERT_NE(free_self, nullptr);
    // The count was 1 before the call. The export frees its own library and then bumps, so 2 shows
    // that it reached the same state after the free.
    EXPECT_EQ(free_self(), 2);
    EXPECT_EQ(GetModuleHandle("KESTTEST"), 0);
    // The exit routine ran inside FreeLibrary, ahead of the rest of the call. The line for the end
    // of the state is not there yet.
    EXPECT_EQ(machine.journal,
              (Journal{"KESTTEST start", "KESTTEST exit", "KESTTEST still running"}));
    // Finished at the next load, which makes a new instance with a fresh state.
    const HINSTANCE reloaded = LoadLibrary("KESTTEST.DLL");
    ASSERT_GE(reloaded, 32);
    // The old state is finished off before the new instance starts, so the two do not overlap.
    EXPECT_EQ(machine.journal, (Journal{"KESTTEST start", "KESTTEST exit", "KESTTEST still running",
                                        "KESTTEST state gone", "KESTTEST start"}));
    EXPECT_EQ(bump(reloaded), 1);
}

TEST(ModuleTable, ProcAddressByOrdinalAndByName) {
    ModuleMachine machine;
    machine.place_stub("C:\\WINDOWS\\KESTTEST.DLL", "KESTTEST");
    const HINSTANCE library = LoadLibrary("KESTTEST.DLL");
    ASSERT_GE(library, 32);

    // Ordinal 1 is CounterBump, so the lookups by name below must give this very address, whatever
    // their case.
    const FARPROC by_ordinal = GetProcAddress(library, MAKEINTRESOURCE(1));
    ASSERT_NE(by_ordinal, nullptr);
    EXPECT_EQ(GetProcAddress(library, "COUNTERBUMP"), by_ordinal);
    EXPECT_EQ(GetProcAddress(library, "counterbump"), by_ordinal);
    EXPECT_NE(GetProcAddress(library, MAKEINTRESOURCE(2)), by_ordinal);
    // The counter libraries export ordinals 1 to 4, so 9 falls outside them.
    EXPECT_EQ(GetProcAddress(library, MAKEINTRESOURCE(9)), nullptr);
    // MAKEINTRESOURCE(0) is a null pointer, so this is also the case of a missing name.
    EXPECT_EQ(GetProcAddress(library, MAKEINTRESOURCE(0)), nullptr);
    EXPECT_EQ(GetProcAddress(library, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetProcAddress(0, MAKEINTRESOURCE(1)), nullptr);
    // An export's address is already bound to its instance, so there is nothing to wrap and the
    // same address comes back.
    EXPECT_EQ(MakeProcInstance(by_ordinal, library), by_ordinal);
}

TEST(ModuleTable, FailuresGiveThePlatformsCodes) {
    ModuleMachine machine;
    machine.place_stub("C:\\WINDOWS\\REFUSE.DLL", "REFUSE");
    machine.place_stub("C:\\WINDOWS\\UNKNOWN.DLL", "UNKNOWN");
    machine.place_stub("C:\\WINDOWS\\LIBNAME.DLL", "TESTPROG", ModuleKind::library);
    machine.files.add_file("C:\\WINDOWS\\TEXT.DLL", {'n', 'o', 't', ' ', 'a', ' ', 'l', 'i', 'b'});
    machine.files.add_file("C:\\WINDOWS\\EMPTY.DLL", {});

    // The first three cases separate a missing file from a missing directory: C:\WINDOWS exists on
    // the drive, C:\NODIR does not.
    const struct {
        const char* name;
        LoadError expected;
    } cases[] = {
        {"NOWHERE.DLL", LoadError::file_not_found},
        {"C:\\WINDOWS\\NOWHERE.DLL", LoadError::file_not_found},
        {"C:\\NODIR\\KESTTEST.DLL", LoadError::path_not_found},
        {"TEXT.DLL", LoadError::invalid_executable},
        {"EMPTY.DLL", LoadError::invalid_executable},
        {"UNKNOWN.DLL", LoadError::invalid_executable},   // a stub of a module the host lacks
        {"LIBNAME.DLL", LoadError::invalid_executable},   // a library's stub naming a program module
        {"REFUSE.DLL", LoadError::invalid_library},       // its start routine said no
        {"", LoadError::file_not_found},
    };
    for (const auto& c : cases) {
        // LoadLibrary returns the error code itself in place of a handle, so the two can be
        // compared directly.
        EXPECT_EQ(LoadLibrary(c.name), static_cast<HINSTANCE>(c.expected)) << c.name;
    }
    // REFUSE got as far as its start routine, so this also shows that a refused instance is taken
    // out of the table again.
    EXPECT_EQ(machine.table->instance_count(), 0u);
}

TEST(ModuleTable, DeletedStubFailsTheLoad) {
    ModuleMachine machine;
    machine.place_stub("C:\\WINDOWS\\KESTTEST.DLL", "KESTTEST");
    machine.files.remove_file("C:\\WINDOWS\\KESTTEST.DLL");
    // The registry still knows KESTTEST, but a load needs the stub file; 2 is the platform's code
    // for a file that is not found.
    EXPECT_EQ(LoadLibrary("KESTTEST.DLL"), 2);
}

TEST(ModuleTable, SearchOrderForBareNames) {
    // Which places hold a copy -> where the loaded copy comes from.
    const struct {
        // Together the rows fix the order: the current directory C:\WORK, then C:\WINDOWS,
        // C:\WINDOWS\SYSTEM, the calling program's directory C:\ORDANO, and last the path entries
        // from left to right.
        std::vector<std::string> copies_in;
        std::string expected;
    } cases[] = {
        {{"C:\\BIN"}, "C:\\BIN\\KESTTEST.DLL"},
        {{"C:\\BIN", "D:\\TOOLS"}, "C:\\BIN\\KESTTEST.DLL"},
        {{"D:\\TOOLS"}, "D:\\TOOLS\\KESTTEST.DLL"},
        {{"C:\\BIN", "C:\\ORDANO"}, "C:\\ORDANO\\KESTTEST.DLL"},
        {{"C:\\ORDANO", "C:\\WINDOWS\\SYSTEM"}, "C:\\WINDOWS\\SYSTEM\\KESTTEST.DLL"},
        {{"C:\\WINDOWS\\SYSTEM", "C:\\WINDOWS"}, "C:\\WINDOWS\\KESTTEST.DLL"},
        {{"C:\\WINDOWS", "C:\\WORK", "C:\\BIN"}, "C:\\WORK\\KESTTEST.DLL"},
    };
    for (const auto& c : cases) {
        // A new machine for each row, because a library still loaded from an earlier row would be
        // returned without a search.
        ModuleMachine machine;
        machine.files.add_directory("C:\\WORK");
        machine.files.set_current_directory("C:\\WORK");
        // The blanks, the empty entry and the trailing semicolon must be passed over without
        // spoiling the two real directories.
        machine.table->set_path_variable(" C:\\BIN ; ;D:\\TOOLS;");
        // The calling task runs a program from C:\ORDANO.
        const auto* program = machine.registry.find("TESTPROG");
        const auto own = machine.table->create_program_instance(*program, "C:\\ORDANO\\TESTPROG.EXE");
        ASSERT_TRUE(own.ok());
        // Ties the calling task to its program instance. Without this the search could not know
        // that C:\ORDANO is the program's own directory.
        machine.table->bind_task(*own, machine.context.task);
        for (const std::string& directory : c.copies_in)
            machine.place_stub(directory + "\\KESTTEST.DLL", "KESTTEST");

        const HINSTANCE library = LoadLibrary("kesttest.dll");
        ASSERT_GE(library, 32);
        EXPECT_EQ(file_name_of(library), c.expected);
    }
}

TEST(ModuleTable, ProgramInstancesAndPreviousInstance) {
    ModuleMachine machine;
    const auto* program = machine.registry.find("testprog");
    ASSERT_NE(program, nullptr);
    const HINSTANCE first = *machine.table->create_program_instance(*program, "C:\\ORDANO\\TESTPROG.EXE");
    const HINSTANCE second = *machine.table->create_program_instance(*program, "C:\\ORDANO\\TESTPROG.EXE");
    EXPECT_EQ(machine.table->find(first)->previous, 0);
    // The second copy is told of the first, which had none before it and so has 0.
    EXPECT_EQ(machine.table->find(second)->previous, first);
    // Asked through either copy's handle, the usage is that of the program: two copies run.
    EXPECT_EQ(GetModuleUsage(first), 2);
    EXPECT_EQ(GetModuleHandle("TESTPROG"), first);
    EXPECT_EQ(file_name_of(second), "C:\\ORDANO\\TESTPROG.EXE");

    machine.table->release_program_instance(first);
    // While both ran, the name led to the first copy; with that one released it leads to the
    // second.
    EXPECT_EQ(GetModuleHandle("TESTPROG.EXE"), second);
    const HINSTANCE third = *machine.table->create_program_instance(*program, "C:\\ORDANO\\TESTPROG.EXE");
    // The first copy is gone, so the third must be given the one still running and not a stale
    // handle.
    EXPECT_EQ(machine.table->find(third)->previous, second);
    EXPECT_NE(third, first); // a freed handle is not given again at once
}

TEST(ModuleFileName, TruncatesToTheBuffer) {
    ModuleMachine machine;
    machine.place_stub("C:\\WINDOWS\\KESTTEST.DLL", "KESTTEST");
    const HINSTANCE library = LoadLibrary("KESTTEST.DLL");
    char small[8];
    // Eight bytes hold seven characters and the NUL, so the path is cut after C:\WIND and the
    // result is 7.
    EXPECT_EQ(GetModuleFileName(library, small, sizeof small), 7);
    EXPECT_STREQ(small, "C:\\WIND");
    // Filled beforehand so that the last check can tell a buffer emptied by the failed call from
    // one left untouched.
    char buffer[64] = "junk";
    EXPECT_EQ(GetModuleFileName(0x0FFE, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

} // namespace
