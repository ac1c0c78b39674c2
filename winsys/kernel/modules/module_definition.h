// What the host knows of one compiled-in module: its name and stub file, its
// exports, its resources and its entry points. One code loaded under two
// names is two definitions sharing the same functions.
#pragma once

#include "winsys/kernel/modules/module_types.h"
#include "winsys/kernel/modules/ne_stub.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace winsys::modules {

// The data of one module instance: derive from it. A library has one per
// loaded module name, a program one per running instance.
class ModuleState {
  public:
    virtual ~ModuleState() = default;

  protected:
    ModuleState() = default;
    ModuleState(const ModuleState&) = default;
    ModuleState& operator=(const ModuleState&) = default;
};

struct ExportEntry {
    WORD ordinal = 0;
    std::string_view name; // may be empty: exported by ordinal only
    FARPROC procedure = nullptr;
};

// Makes the state of a new instance (may capture what the module is built with).
using StateFactory = std::function<std::unique_ptr<ModuleState>()>;
// The library's start routine; FALSE refuses the load.
using LibraryStart = BOOL (*)(HINSTANCE instance);
// Runs before the library's instance goes.
using LibraryExit = void (*)(HINSTANCE instance);
using ProgramEntry = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR command_line,
                             int show_command);

struct ModuleDefinition {
    std::string name;       // the module name, upper case
    std::string file_name;  // its stub file, e.g. "MYLIB.DLL"
    ModuleKind kind = ModuleKind::library;
    std::string description;
    std::vector<ExportEntry> exports;
    std::span<const std::uint8_t> resources; // compiled blob; static data
    StateFactory make_state;
    LibraryStart start = nullptr;
    LibraryExit exit = nullptr;
    ProgramEntry win_main = nullptr;
    // The libraries a program links by name ("VIEW.DLL"): a start fails with
    // the code of a load of the first that cannot be found (2), looked for
    // beside the program's file first, then by the search order.
    std::vector<std::string> links;

    const ExportEntry* find_export(WORD ordinal) const;
    const ExportEntry* find_export(std::string_view name) const; // case-insensitive
    NeStubInfo stub_info() const;
};

} // namespace winsys::modules
