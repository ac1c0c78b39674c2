// Makes a fresh machine folder: machine.ini, drive C: with AUTOEXEC.BAT and
// CONFIG.SYS, and the Windows directory with WIN.INI and SYSTEM.INI.
#pragma once

#include <filesystem>
#include <string>

#include "winsys/base/context/result.h"

namespace winsys {

struct NewMachineOptions {
    bool with_system = false; // the system's programs placed in C:\ORDANO, as an installation would
    // Where the build left the module stubs: platform/ goes to C:\WINDOWS,
    // system/ to C:\ORDANO (with_system). Empty: no stubs.
    std::filesystem::path stubs_folder;
};

// Fails (with a readable reason) when the folder already holds a machine:
// an existing machine is never overwritten.
Status<std::string> create_machine(const std::filesystem::path& folder,
                                   const NewMachineOptions& options);

} // namespace winsys
