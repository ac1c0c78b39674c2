// Makes a fresh machine folder: machine.ini, drive C: with AUTOEXEC.BAT and
// CONFIG.SYS, and the Windows directory with WIN.INI and SYSTEM.INI.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "winsys/base/context/result.h"

namespace winsys {

// Files to add to a new machine beyond the platform's own, as an
// installation would leave them: the host hands these in for what it runs
// on the platform.
struct MachineAddition {
    std::string folder;   // a directory made in the root of C: ("APPS")
    std::string stub_set; // the build's stubs of this set, copied into `folder`
    std::string win_ini;  // text appended to WIN.INI, whole lines ending in "\r\n"
};

struct NewMachineOptions {
    // Where the build left the module stubs: platform/ goes to C:\WINDOWS,
    // each addition's set to its folder. Empty: no stubs. Given, every set
    // named must be there with its files, or nothing is made.
    std::filesystem::path stubs_folder;
    std::vector<MachineAddition> additions;
};

// Fails (with a readable reason) when the folder already holds a machine:
// an existing machine is never overwritten. A failure leaves no machine
// behind: what was made is removed again.
Status<std::string> create_machine(const std::filesystem::path& folder,
                                   const NewMachineOptions& options);

// Adds the additions to the existing machine in `folder`: their folders
// made, their stubs placed (replacing older copies), and the WIN.INI keys
// the machine lacks added; keys it has keep their values. A second run
// changes nothing. Fails before changing anything when a stub set is missing.
Status<std::string> add_to_machine(const std::filesystem::path& folder, const NewMachineOptions& options);

} // namespace winsys
