// Exported functions enter their module. The thunk for (module name,
// function) is made at compile time, so one function shared by two modules
// (one code loaded under two names) is entered through the name it was bound
// by: the thunk finds that name's instance in the machine's module table,
// makes its local heap and handle current, calls the function and restores
// the caller's. A library's export table is one line per export:
//
//     exported<"MYLIB", &my_get_user>(2, "MYGETUSER"),
//
// and the code inside reaches its instance's state with this_module_state<T>().
#pragma once

#include "winsys/kernel/modules/module_definition.h"
#include "winsys/kernel/modules/module_instance.h"
#include "winsys/kernel/modules/module_name.h"

#include <string_view>

namespace winsys::modules {

namespace detail {
// The instance an export of `module_name` runs in: the calling task's own
// program instance when it is of that module, else the library (or the
// oldest program instance) of that name. Aborts when none is loaded: the
// code of an unloaded module was called.
const ModuleInstance& instance_for_export(std::string_view module_name);
ModuleState* current_module_state();
[[noreturn]] void wrong_module_state();
} // namespace detail

template <ModuleName Name, auto Function>
struct ExportThunk;

template <ModuleName Name, typename R, typename... Args, R (*Function)(Args...)>
struct ExportThunk<Name, Function> {
    static R call(Args... args) {
        InstanceEntry entry(detail::instance_for_export(Name.view()));
        return Function(static_cast<Args>(args)...);
    }
};

template <ModuleName Name, auto Function>
FARPROC export_thunk() {
    return reinterpret_cast<FARPROC>(&ExportThunk<Name, Function>::call);
}

template <ModuleName Name, auto Function>
ExportEntry exported(WORD ordinal, std::string_view name = {}) {
    return ExportEntry{ordinal, name, export_thunk<Name, Function>()};
}

// The state object of the module instance whose code runs now.
template <typename T>
T& this_module_state() {
    if (auto* state = dynamic_cast<T*>(detail::current_module_state())) return *state;
    detail::wrong_module_state();
}

} // namespace winsys::modules
