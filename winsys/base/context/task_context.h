// The ambient context of the running task. The platform's calls take no
// context argument, so the layer finds the machine's services and the calling
// task's own state through the context installed on the running host thread
// (one task runs at a time, each on its own thread). Everything it points to
// is owned elsewhere: by the machine, by the task, by a module instance.
#pragma once

#include <cstdint>
#include <string>

namespace winsys {
class MachineClock;
class FaultInjector;
}
namespace winsys::dos {
class DosFileSystem;
class InterruptChain;
struct TaskDosState;
} // namespace winsys::dos
namespace winsys::memory {
class GlobalHeap;
class LocalHeap;
} // namespace winsys::memory
namespace winsys::profiles {
class ProfileStore;
}
namespace winsys::modules {
class ModuleTable;
}
namespace winsys::user {
class WindowSystem;
}
namespace winsys::gdi {
class GraphicsSystem;
}

namespace winsys::kernel {

class Scheduler;

struct TaskContext {
    // Machine-wide services.
    dos::DosFileSystem* dos = nullptr;
    profiles::ProfileStore* profiles = nullptr;
    modules::ModuleTable* modules = nullptr;
    Scheduler* scheduler = nullptr;
    user::WindowSystem* user = nullptr;   // windows, messages, input
    gdi::GraphicsSystem* gdi = nullptr;   // device contexts, objects, the screen surface
    memory::GlobalHeap* global_heap = nullptr;
    const MachineClock* clock = nullptr;
    FaultInjector* faults = nullptr;     // tests only; null in normal runs
    const dos::InterruptChain* interrupts = nullptr; // int86; null: no one takes a call
    bool os2_mode = false;
    std::string windows_directory;       // DOS path, e.g. "C:\\WINDOWS"
    // The DOS environment block (NAME=VALUE\0 ... \0), owned by the machine.
    const std::string* dos_environment = nullptr;

    // The calling task's own state.
    std::uint16_t task = 0;              // HTASK; 0 for the host's own boot context
    dos::TaskDosState* dos_state = nullptr;

    // The local heap of the module whose code runs now (entered through an
    // export or an exported procedure).
    memory::LocalHeap* local_heap = nullptr;
    std::uint16_t module_instance = 0;   // HINSTANCE owning that heap
    // The program the task runs (0 for none): its window procedures run in it.
    memory::LocalHeap* home_heap = nullptr;
    std::uint16_t home_instance = 0;
};

// The context of the running task. Aborts with a clear message when no task
// context is installed on this thread: calling the platform outside a task is
// a programming error.
TaskContext& current_context();
TaskContext* try_current_context();

// Installs a context on this thread for the scope's lifetime (restores the
// previous one after).
class ScopedTaskContext {
  public:
    explicit ScopedTaskContext(TaskContext& context);
    ~ScopedTaskContext();
    ScopedTaskContext(const ScopedTaskContext&) = delete;
    ScopedTaskContext& operator=(const ScopedTaskContext&) = delete;

  private:
    TaskContext* previous_;
};

// Makes another module's local heap current while its code runs (an export
// entered, an exported procedure called); restores the caller's after.
class ScopedModuleEntry {
  public:
    ScopedModuleEntry(memory::LocalHeap* heap, std::uint16_t instance);
    ~ScopedModuleEntry();
    ScopedModuleEntry(const ScopedModuleEntry&) = delete;
    ScopedModuleEntry& operator=(const ScopedModuleEntry&) = delete;

  private:
    memory::LocalHeap* previous_heap_;
    std::uint16_t previous_instance_;
};

} // namespace winsys::kernel
