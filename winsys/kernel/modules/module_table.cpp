/*
 * Keeps the loaded module instances by handle and takes each from load to removal. A load finds
 * the file, reads the module name from its stub, looks that name up among the compiled-in
 * definitions, and then either counts another use or makes a new instance and runs its start
 * routine. Removal takes the instance out of the table at once, but while calls are still running
 * in its code it is parked in a second list and keeps its handle, state and heap. Parked instances
 * are finished by later load, free and destroy calls, and only then can the handle be issued
 * again.
 */
#include "winsys/kernel/modules/module_table.h"

#include "winsys/kernel/memory/global_heap.h"
#include "winsys/kernel/modules/module_name.h"

#include <algorithm>
#include <array>

namespace winsys::modules {

namespace {

// Stubs are a few hundred bytes; anything much longer is not one of ours.
constexpr std::size_t kStubReadLimit = 64 * 1024;
constexpr std::array<std::string_view, 1> kLibraryExtensions{".DLL"};

// "C:\WINDOWS\A.DLL" is cut at index 10 and gives "C:\WINDOWS"; a path without a backslash gives
// an empty string. A cut at index 2 is the root, where the backslash has to stay.
std::string directory_of(std::string_view full_path) {
    const auto cut = full_path.find_last_of('\\');
    if (cut == std::string_view::npos) return {};
    // "C:\X.DLL" lives in "C:\".
    return std::string(full_path.substr(0, cut == 2 ? cut + 1 : cut));
}

} // namespace

ModuleTable::ModuleTable(const ModuleRegistry& registry, const ModuleFiles& files,
                         ModuleTableOptions options)
    : registry_(registry), files_(files), options_(std::move(options)),
      handles_(HandleRange{.first = kFirstInstanceHandle, .step = 1, .last = kLastInstanceHandle}) {}

ModuleTable::~ModuleTable() = default;

// Worked out anew for each search, because the directories depend on which task is calling.
// Without a current context only the PATH directories are filled in.
SearchPlaces ModuleTable::search_places() const {
    SearchPlaces places;
    places.path_directories = split_path_variable(options_.path_variable);
    if (const kernel::TaskContext* context = kernel::try_current_context()) {
        places.windows_directory = context->windows_directory;
        if (const ModuleInstance* own = find(task_instance(context->task)))
            places.task_module_directory = directory_of(own->file_name);
    }
    return places;
}

Result<std::string, LoadError> ModuleTable::find_file(std::string_view name,
                                                      std::span<const std::string_view> extensions) const {
    return find_module_file(files_, name, extensions, search_places());
}

Result<ModuleInstance*, LoadError> ModuleTable::make_instance(InstanceKind kind,
                                                              const ModuleDefinition* definition,
                                                              std::string file_name) {
    auto instance = std::make_unique<ModuleInstance>();
    instance->kind = kind;
    instance->definition = definition;
    instance->file_name = std::move(file_name);
    instance->module_name =
        definition != nullptr ? definition->name : upper_name(base_name(instance->file_name));
    if (definition != nullptr && !definition->resources.empty()) {
        // The resources are loaded before a handle is issued, so a bad blob fails without using up
        // a handle.
        auto table = resources::ResourceTable::load(definition->resources);
        if (!table) return fail(LoadError::invalid_executable);
        instance->resources = std::move(*table);
    }
    const auto handle = handles_.issue();
    if (!handle) return fail(LoadError::out_of_memory);
    instance->handle = *handle;
    instance->serial = next_serial_++;
    // Resources alone run no code: no heap, no state.
    const bool runs_code = kind == InstanceKind::library || kind == InstanceKind::program;
    if (runs_code) instance->heap = std::make_unique<memory::LocalHeap>(*handle);
    // The factory runs before the instance is in the table and outside any InstanceEntry, so it
    // cannot find its own instance by handle and its heap is not the current one.
    if (runs_code && definition != nullptr && definition->make_state) instance->state = definition->make_state();
    ModuleInstance* kept = instance.get();
    instances_.emplace(*handle, std::move(instance));
    return kept;
}

void ModuleTable::destroy(HINSTANCE handle) {
    finish_returned();
    const auto found = instances_.find(handle);
    if (found == instances_.end()) return;
    if (found->second->task != 0) task_instances_.erase(found->second->task);
    // Resource handles are dropped before the instance handle can be issued again; otherwise an
    // old one would lead into the resources of the next owner.
    resource_handles_.release_owner(handle);
    // The state goes with the instance; take it out of the table first so
    // that its destructor cannot reach a half-destroyed instance.
    std::unique_ptr<ModuleInstance> gone = std::move(found->second);
    instances_.erase(found);
    // Code of this instance is still on some call stack, for example when a library frees itself.
    // Deleting it now would take away the state and heap that code is using, so it is parked.
    if (gone->entered > 0) {
        freed_running_.push_back(std::move(gone));
        return;
    }
    finish(std::move(gone));
}

void ModuleTable::finish(std::unique_ptr<ModuleInstance> gone) {
    // Copied out first, because the handle is still needed after the instance is deleted.
    const HINSTANCE handle = gone->handle;
    gone.reset();
    // The handle is free for another only now, so a call still running in
    // the freed instance never finds a new one under it.
    handles_.retire(handle);
    // Shareable global blocks its code allocated go with it.
    if (options_.global_heap != nullptr) options_.global_heap->release_module(handle);
}

// InstanceEntry only lowers the count when a call returns and tells nobody, so the table has to
// look for parked instances that have become idle. They are moved out of the list first and
// finished afterwards, so a state destructor that calls back into the table does not meet the list
// in the middle of a change.
void ModuleTable::finish_returned() {
    std::vector<std::unique_ptr<ModuleInstance>> returned;
    std::erase_if(freed_running_, [&](std::unique_ptr<ModuleInstance>& i) {
        if (i->entered > 0) return false;
        returned.push_back(std::move(i));
        return true;
    });
    for (auto& gone : returned) finish(std::move(gone));
}

Result<HINSTANCE, LoadError> ModuleTable::load_library(std::string_view name) {
    finish_returned();
    auto file = find_file(name, kLibraryExtensions);
    if (!file) return fail(file.error());
    auto bytes = files_.read_head(*file, kStubReadLimit);
    if (!bytes) return fail(bytes.error());
    const auto stub = read_ne_stub(*bytes);
    if (!stub) return fail(LoadError::invalid_executable);
    // The name in the stub decides which module is loaded, not the file name: a copy of MYLIB.DLL
    // renamed OTHER.DLL still loads MYLIB. A stub whose kind differs from the definition's is
    // refused.
    const ModuleDefinition* definition = registry_.find(stub->module_name);
    if (definition == nullptr || definition->kind != stub->kind) return fail(LoadError::invalid_executable);
    if (definition->kind == ModuleKind::program) return load_program_resources(*definition, std::move(*file));

    // A second load raises usage from 1 to 2 and does not run the start routine again. An instance
    // whose exit routine is running is skipped by find_by_name, so a load made at that moment
    // creates a new one.
    if (ModuleInstance* loaded = find_by_name(definition->name);
        loaded != nullptr && loaded->kind == InstanceKind::library) {
        ++loaded->usage;
        return loaded->handle;
    }

    auto made = make_instance(InstanceKind::library, definition, std::move(*file));
    if (!made) return fail(made.error());
    ModuleInstance& instance = **made;
    const HINSTANCE handle = instance.handle;
    if (definition->start != nullptr) {
        BOOL started = FALSE;
        {
            // The inner block ends this entry before destroy is called. If it were still open,
            // entered would be 1 and a refused library would be parked instead of deleted at once.
            InstanceEntry entry(instance);
            started = definition->start(handle);
        }
        if (!started) {
            destroy(handle);
            return fail(LoadError::invalid_library);
        }
    }
    return handle;
}

Result<HINSTANCE, LoadError> ModuleTable::load_program_resources(const ModuleDefinition& definition,
                                                                  std::string file_name) {
    // One instance serves all resource loads of a program, and it stays separate from the
    // program's running copies.
    for (const auto& [handle, instance] : instances_)
        if (instance->kind == InstanceKind::program_resources && instance->definition == &definition) {
            ++instance->usage;
            return handle;
        }
    auto made = make_instance(InstanceKind::program_resources, &definition, std::move(file_name));
    if (!made) return fail(made.error());
    return (*made)->handle;
}

bool ModuleTable::free_library(HINSTANCE handle) {
    finish_returned();
    ModuleInstance* instance = find(handle);
    // The unloading test stops an exit routine that frees its own library from starting a second
    // unload.
    if (instance == nullptr || instance->unloading) return false;
    if (instance->kind == InstanceKind::program_resources) {
        if (--instance->usage == 0) destroy(handle);
        return true;
    }
    // Running programs are not ended by this call; they go through release_program_instance.
    if (instance->kind != InstanceKind::library) return false;
    if (--instance->usage > 0) return true;
    // Set before the exit routine runs, so that lookups by name no longer offer this library. It
    // can still be found by its handle, which the routine may need.
    instance->unloading = true;
    if (instance->definition->exit != nullptr) {
        InstanceEntry entry(*instance);
        instance->definition->exit(handle);
    }
    destroy(handle);
    return true;
}

Result<HINSTANCE, LoadError> ModuleTable::create_program_instance(const ModuleDefinition& definition,
                                                                  std::string file_name) {
    // The newest running instance of the module (handles wrap, so by serial).
    const ModuleInstance* newest = nullptr;
    // The search comes before the new instance is made, or that one would be found as its own
    // predecessor. With serials 4 and 9 running, the handle of 9 becomes previous; the first copy
    // gets 0.
    for (const auto& [handle, instance] : instances_)
        if (instance->kind == InstanceKind::program && instance->definition == &definition &&
            (newest == nullptr || instance->serial > newest->serial))
            newest = instance.get();
    const HINSTANCE previous = newest == nullptr ? HINSTANCE{0} : newest->handle;
    auto made = make_instance(InstanceKind::program, &definition, std::move(file_name));
    if (!made) return fail(made.error());
    (*made)->previous = previous;
    return (*made)->handle;
}

Result<HINSTANCE, LoadError> ModuleTable::create_dos_program_instance(std::string file_name) {
    // With no definition, the module name comes from the file: "C:\TOOLS\SORT.COM" becomes "SORT".
    auto made = make_instance(InstanceKind::dos_program, nullptr, std::move(file_name));
    if (!made) return fail(made.error());
    return (*made)->handle;
}

// Records the link in both directions: the map leads from task to instance, and the task kept in
// the instance lets destroy remove the map entry.
void ModuleTable::bind_task(HINSTANCE handle, HTASK task) {
    ModuleInstance* instance = find(handle);
    if (instance == nullptr) return;
    instance->task = task;
    task_instances_[task] = handle;
}

void ModuleTable::release_program_instance(HINSTANCE handle) {
    const ModuleInstance* instance = find(handle);
    if (instance != nullptr && (instance->kind == InstanceKind::program || instance->kind == InstanceKind::dos_program))
        destroy(handle);
}

int ModuleTable::running_copies(std::string_view module_name) const {
    // Accepts a bare name or a whole path, in either case.
    const std::string wanted = upper_name(base_name(module_name));
    int copies = 0;
    for (const auto& [handle, instance] : instances_)
        if (instance->kind == InstanceKind::program && !instance->unloading && instance->module_name == wanted) ++copies;
    return copies;
}

HINSTANCE ModuleTable::task_instance(HTASK task) const {
    const auto found = task_instances_.find(task);
    return found == task_instances_.end() ? HINSTANCE{0} : found->second;
}

ModuleInstance* ModuleTable::find(HINSTANCE handle) {
    const auto found = instances_.find(handle);
    return found == instances_.end() ? nullptr : found->second.get();
}

const ModuleInstance* ModuleTable::find(HINSTANCE handle) const {
    const auto found = instances_.find(handle);
    return found == instances_.end() ? nullptr : found->second.get();
}

// Also finds an instance that has been freed while its code still runs. The handle is not issued
// again until that instance is finished, so it cannot stand for two instances at once.
const ModuleInstance* ModuleTable::find_running(HINSTANCE handle) const {
    if (const ModuleInstance* live = find(handle)) return live;
    for (const auto& freed : freed_running_)
        if (freed->handle == handle) return freed.get();
    return nullptr;
}

// A library with this name wins over programs; among running programs the one started first is
// taken, by serial and not by handle.
ModuleInstance* ModuleTable::find_by_name(std::string_view module_name) {
    const std::string wanted = upper_name(base_name(module_name));
    ModuleInstance* oldest_program = nullptr;
    for (const auto& [handle, instance] : instances_) {
        if (instance->module_name != wanted || instance->unloading) continue;
        // A program's resources run no code: no export enters them.
        if (instance->kind == InstanceKind::program_resources) continue;
        if (instance->kind == InstanceKind::library) return instance.get();
        if (oldest_program == nullptr || instance->serial < oldest_program->serial)
            oldest_program = instance.get();
    }
    return oldest_program;
}

HINSTANCE ModuleTable::module_handle(std::string_view module_name) {
    const ModuleInstance* instance = find_by_name(module_name);
    return instance == nullptr ? HINSTANCE{0} : instance->handle;
}

std::optional<std::string> ModuleTable::module_file_name(HINSTANCE handle) const {
    const ModuleInstance* instance = find(handle);
    if (instance == nullptr) return std::nullopt;
    return instance->file_name;
}

int ModuleTable::module_usage(HINSTANCE handle) const {
    const ModuleInstance* instance = find(handle);
    if (instance == nullptr) return 0;
    if (instance->kind == InstanceKind::library || instance->kind == InstanceKind::program_resources)
        return instance->usage;
    if (instance->kind == InstanceKind::dos_program) return 1;
    // Programs carry no load count of their own, so the table's entries with the same definition
    // are counted: two running copies give 2 for either handle.
    return static_cast<int>(std::count_if(instances_.begin(), instances_.end(), [&](const auto& entry) {
        return entry.second->definition == instance->definition;
    }));
}

FARPROC ModuleTable::proc_address(HINSTANCE handle, LPCSTR procedure) const {
    const ModuleInstance* instance = find(handle);
    if (instance == nullptr || instance->definition == nullptr || procedure == nullptr) return nullptr;
    if (instance->kind == InstanceKind::program_resources) return nullptr;
    // A pointer that is really a small number asks for an export by ordinal: with 5 in the low
    // word, ordinal 5 is looked up. It must be told apart first, since reading it as a string
    // would access an invalid address.
    const ExportEntry* entry =
        IS_INTRESOURCE(procedure)
            ? instance->definition->find_export(LOWORD(reinterpret_cast<std::uintptr_t>(procedure)))
            : instance->definition->find_export(std::string_view(procedure));
    return entry == nullptr ? nullptr : entry->procedure;
}

} // namespace winsys::modules
