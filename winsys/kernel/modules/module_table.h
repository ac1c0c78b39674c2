// The machine's module table: every loaded library (one instance per module
// name, shared by every task that loads it, with a use count), every running
// program instance, and the handles of their resources. Called by the holder
// of the run token only, like the rest of the platform.
#pragma once

#include "winsys/base/context/result.h"
#include "winsys/base/handles/handle_pool.h"
#include "winsys/kernel/modules/module_files.h"
#include "winsys/kernel/modules/module_instance.h"
#include "winsys/kernel/modules/module_registry.h"
#include "winsys/kernel/modules/module_search.h"
#include "winsys/kernel/modules/program_starter.h"
#include "winsys/kernel/modules/resource_handles.h"

#include <map>
#include <vector>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace winsys::memory {
class GlobalHeap;
}

namespace winsys::modules {

struct ModuleTableOptions {
    std::string path_variable;                // PATH of the DOS environment
    memory::GlobalHeap* global_heap = nullptr; // frees what a module leaves behind
};

inline constexpr HINSTANCE kLastInstanceHandle = 0x0FFF;

class ModuleTable {
  public:
    ModuleTable(const ModuleRegistry& registry, const ModuleFiles& files,
                ModuleTableOptions options = {});
    ~ModuleTable();
    ModuleTable(const ModuleTable&) = delete;
    ModuleTable& operator=(const ModuleTable&) = delete;

    const ModuleRegistry& registry() const { return registry_; }
    const ModuleFiles& files() const { return files_; }
    void set_path_variable(std::string path) { options_.path_variable = std::move(path); }

    // The search order as seen by the calling task (its module's directory).
    SearchPlaces search_places() const;
    Result<std::string, LoadError> find_file(std::string_view name,
                                             std::span<const std::string_view> extensions) const;

    // --- Libraries ---
    // A DOS path or a bare name (".DLL" when it has no extension). A
    // program's stub gives an instance of its resources alone: nothing of
    // the program runs, and its exports are not reachable through it.
    Result<HINSTANCE, LoadError> load_library(std::string_view name);
    // False when the handle is no loaded library or program resources.
    bool free_library(HINSTANCE instance);

    // --- Programs ---
    Result<HINSTANCE, LoadError> create_program_instance(const ModuleDefinition& definition,
                                                         std::string file_name);
    Result<HINSTANCE, LoadError> create_dos_program_instance(std::string file_name);
    void bind_task(HINSTANCE instance, HTASK task);
    void release_program_instance(HINSTANCE instance);
    HINSTANCE task_instance(HTASK task) const; // 0 when the task runs no program of ours
    // Copies of the program `module_name` running now.
    int running_copies(std::string_view module_name) const;

    // --- Queries ---
    ModuleInstance* find(HINSTANCE instance);
    const ModuleInstance* find(HINSTANCE instance) const;
    // As find, and also a freed instance whose code still runs: the state of
    // the module whose code runs now.
    const ModuleInstance* find_running(HINSTANCE instance) const;
    // The library loaded under that module name, or the oldest running
    // instance of that program.
    ModuleInstance* find_by_name(std::string_view module_name);
    HINSTANCE module_handle(std::string_view module_name);
    std::optional<std::string> module_file_name(HINSTANCE instance) const;
    int module_usage(HINSTANCE instance) const;
    // By ordinal (MAKEINTRESOURCE style) or by name, case-insensitively.
    FARPROC proc_address(HINSTANCE instance, LPCSTR procedure) const;
    std::size_t instance_count() const { return instances_.size(); }

    ResourceHandleTable& resource_handles() { return resource_handles_; }

    void set_program_starter(ProgramStarter* starter) { starter_ = starter; }
    ProgramStarter* program_starter() const { return starter_; }

  private:
    Result<ModuleInstance*, LoadError> make_instance(InstanceKind kind,
                                                     const ModuleDefinition* definition,
                                                     std::string file_name);
    Result<HINSTANCE, LoadError> load_program_resources(const ModuleDefinition& definition, std::string file_name);
    void destroy(HINSTANCE instance);
    // The last of an instance out of the table: its state, heap, handle and
    // shareable blocks.
    void finish(std::unique_ptr<ModuleInstance> gone);
    // Finishes the freed instances whose code no longer runs.
    void finish_returned();

    const ModuleRegistry& registry_;
    const ModuleFiles& files_;
    ModuleTableOptions options_;
    HandlePool handles_;
    std::map<HINSTANCE, std::unique_ptr<ModuleInstance>> instances_;
    // Freed while a call into them ran (a library freed by the task a call
    // of its code was sent to): out of every lookup, kept until it returns.
    std::vector<std::unique_ptr<ModuleInstance>> freed_running_;
    std::map<HTASK, HINSTANCE> task_instances_;
    ResourceHandleTable resource_handles_;
    ProgramStarter* starter_ = nullptr;
    std::uint64_t next_serial_ = 1;
};

} // namespace winsys::modules
