// One loaded module instance: a library (one per loaded module name), a
// running program instance, a program's resources loaded as a library (one
// per module name, never run), or a DOS program running as a host process.
// It owns the instance's state object, its resource table and its local heap.
#pragma once

#include "winsys/base/context/task_context.h"
#include "winsys/kernel/memory/local_heap.h"
#include "winsys/kernel/modules/module_definition.h"
#include "winsys/kernel/resources/resource_table.h"

#include <cstdint>
#include <memory>
#include <string>

namespace winsys::modules {

enum class InstanceKind { library, program, program_resources, dos_program };

struct ModuleInstance {
    HINSTANCE handle = 0;
    std::uint64_t serial = 0; // creation order
    InstanceKind kind = InstanceKind::library;
    const ModuleDefinition* definition = nullptr; // null for a DOS program
    std::string module_name;
    std::string file_name;   // full DOS path, upper case
    int usage = 1;           // libraries and program resources: loads not yet freed
    bool unloading = false;  // its exit routine is running
    // Calls into its code running now, on any task: a freed instance whose
    // code still runs keeps its state and heap until the last returns.
    mutable int entered = 0;
    HINSTANCE previous = 0;  // programs: the instance of the module started before it
    HTASK task = 0;          // programs: the task running it
    resources::ResourceTable resources;
    std::unique_ptr<memory::LocalHeap> heap; // none for a DOS program or program resources
    std::unique_ptr<ModuleState> state;
};

// Runs the instance's code with its local heap and handle current; restores
// the caller's after. Every entry into a module goes through this.
class InstanceEntry {
  public:
    explicit InstanceEntry(const ModuleInstance& instance)
        : instance_(instance), scope_(instance.heap.get(), instance.handle) {
        ++instance_.entered;
    }
    ~InstanceEntry() { --instance_.entered; }
    InstanceEntry(const InstanceEntry&) = delete;
    InstanceEntry& operator=(const InstanceEntry&) = delete;

  private:
    const ModuleInstance& instance_;
    kernel::ScopedModuleEntry scope_;
};

} // namespace winsys::modules
