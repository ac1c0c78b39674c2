// A throw-away machine for module tests: a registry of test modules, a module
// table over a drive in memory, and the calling task's context installed.
#pragma once

#include "memory_module_files.h"
#include "winsys/base/context/task_context.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/kernel/modules/module_table.h"
#include "winsys/kernel/modules/ne_stub.h"

#include <memory>
#include <string>
#include <vector>

namespace ordano::testing {

// Lines the test modules' routines and states write, in order.
using Journal = std::vector<std::string>;

// One code, loaded under any name: a counter in its instance state.
struct CounterState final : winsys::modules::ModuleState {
    CounterState(std::string name, Journal& journal) : name(std::move(name)), journal(&journal) {}
    ~CounterState() override { journal->push_back(name + " state gone"); }
    std::string name;
    Journal* journal;
    int count = 0;
};

int counter_bump();
HINSTANCE counter_own_instance();
winsys::memory::LocalHeap* counter_own_heap();
int counter_free_self_then_bump();
BOOL counter_start(HINSTANCE instance);
void counter_exit(HINSTANCE instance);

template <winsys::modules::ModuleName Name>
winsys::modules::ModuleDefinition counter_library(Journal& journal) {
    using namespace winsys::modules;
    ModuleDefinition definition;
    definition.name = std::string(Name.view());
    definition.kind = ModuleKind::library;
    definition.exports = {
        exported<Name, &counter_bump>(1, "CounterBump"),
        exported<Name, &counter_own_instance>(2, "OWNINSTANCE"),
        exported<Name, &counter_own_heap>(3, "OWNHEAP"),
        exported<Name, &counter_free_self_then_bump>(4, "FREESELFBUMP"),
    };
    definition.make_state = [&journal, name = definition.name] {
        return std::make_unique<CounterState>(name, journal);
    };
    definition.start = &counter_start;
    definition.exit = &counter_exit;
    return definition;
}

std::vector<std::uint8_t> stub_bytes(const std::string& module, winsys::modules::ModuleKind kind);

class ModuleMachine {
  public:
    ModuleMachine();
    ~ModuleMachine();

    // Puts a stub file for `module` at `path`.
    void place_stub(const std::string& path, const std::string& module,
                    winsys::modules::ModuleKind kind = winsys::modules::ModuleKind::library);

    Journal journal;
    winsys::modules::ModuleRegistry registry;
    MemoryModuleFiles files;
    std::unique_ptr<winsys::modules::ModuleTable> table;
    winsys::kernel::TaskContext context;

  private:
    std::unique_ptr<winsys::kernel::ScopedTaskContext> installed_;
};

} // namespace ordano::testing
