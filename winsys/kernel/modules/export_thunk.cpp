#include "winsys/kernel/modules/export_thunk.h"

#include "winsys/kernel/modules/module_table.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace winsys::modules {

namespace {
ModuleTable& machine_modules() {
    kernel::TaskContext& context = kernel::current_context();
    if (context.modules == nullptr) {
        std::fputs("winsys: a module was entered on a machine without a module table\n", stderr);
        std::abort();
    }
    return *context.modules;
}
} // namespace

namespace detail {

const ModuleInstance& instance_for_export(std::string_view module_name) {
    ModuleTable& modules = machine_modules();
    const kernel::TaskContext& context = kernel::current_context();
    // The task's own instance comes first: with two copies of a program running, a lookup by name
    // alone could pick the other copy's data.
    if (const ModuleInstance* own = modules.find(modules.task_instance(context.task));
        own != nullptr && names_equal(own->module_name, module_name))
        return *own;
    if (const ModuleInstance* named = modules.find_by_name(module_name)) return *named;
    const std::string message =
        "winsys: an export of module " + std::string(module_name) + " was called while it is not loaded\n";
    std::fputs(message.c_str(), stderr);
    std::abort();
}

ModuleState* current_module_state() {
    const ModuleInstance* instance = machine_modules().find_running(kernel::current_context().module_instance);
    return instance == nullptr ? nullptr : instance->state.get();
}

void wrong_module_state() {
    std::fputs("winsys: module state asked for outside its module, or of the wrong type\n", stderr);
    std::abort();
}

} // namespace detail

} // namespace winsys::modules
