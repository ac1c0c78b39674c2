/*
 * Builds the machine the module tests run on, and the routines its counting libraries export. The
 * constructor registers two libraries that share one code, a library whose start routine refuses,
 * and a program, then joins the module table to the drive in memory and installs the calling
 * task's context. The counter routines ask for the state, instance or heap of the module that is
 * current, so their results and journal lines show which instance ran.
 */
#include "module_fixture.h"
#include "winsys/kernel/modules/module_api.h"

#include <stdexcept>

namespace ordano::testing {

using namespace winsys::modules;

int counter_bump() { return ++this_module_state<CounterState>().count; }

HINSTANCE counter_own_instance() { return winsys::kernel::current_context().module_instance; }

winsys::memory::LocalHeap* counter_own_heap() { return winsys::kernel::current_context().local_heap; }

int counter_free_self_then_bump() {
    CounterState& s = this_module_state<CounterState>();
    FreeLibrary(counter_own_instance());
    // Its state is still there, and found again, until this call returns.
    s.journal->push_back(s.name + " still running");
    return ++this_module_state<CounterState>().count;
}

BOOL counter_start(HINSTANCE) {
    CounterState& state = this_module_state<CounterState>();
    state.journal->push_back(state.name + " start");
    return TRUE;
}

void counter_exit(HINSTANCE) {
    CounterState& state = this_module_state<CounterState>();
    state.journal->push_back(state.name + " exit");
}

namespace {
BOOL refuse_start(HINSTANCE) { return FALSE; }
int program_main(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }

// Throws because a constructor has no status to return; a test then stops here instead of running
// on a half-filled registry.
void must(winsys::Status<RegistryError> status) {
    if (!status) throw std::runtime_error("test module refused by the registry");
}
} // namespace

std::vector<std::uint8_t> stub_bytes(const std::string& module, ModuleKind kind) {
    return make_ne_stub(NeStubInfo{module, kind, "test module"});
}

ModuleMachine::ModuleMachine() {
    must(registry.add(counter_library<"KESTTEST">(journal)));
    must(registry.add(counter_library<"KITEST">(journal)));
    ModuleDefinition refusing;
    refusing.name = "REFUSE";
    refusing.start = &refuse_start;
    must(registry.add(std::move(refusing)));
    ModuleDefinition program;
    program.name = "TESTPROG";
    program.kind = ModuleKind::program;
    program.win_main = &program_main;
    must(registry.add(std::move(program)));

    files.add_directory("C:\\WINDOWS\\SYSTEM");
    table = std::make_unique<ModuleTable>(registry, files);
    context.modules = table.get();
    context.windows_directory = "C:\\WINDOWS";
    context.task = 1;
    installed_ = std::make_unique<winsys::kernel::ScopedTaskContext>(context);
}

ModuleMachine::~ModuleMachine() {
    // The context goes first because it holds a plain pointer to the table. States destroyed with
    // the table can still write to the journal.
    installed_.reset();
    table.reset();
}

void ModuleMachine::place_stub(const std::string& path, const std::string& module, ModuleKind kind) {
    files.add_file(path, stub_bytes(module, kind));
}

} // namespace ordano::testing
