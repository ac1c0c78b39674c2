// The system as an installation leaves it on a new machine: its programs
// and libraries in C:\ORDANO, and WIN.INI naming that directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "winsys/dos/crt/crt_interrupts.h"
#include "winsys/machine/machine_builder.h"

namespace ordano::host {

// The folder under the user's data directory that holds the default machine.
inline constexpr std::string_view kDataFolderName = "ordano";

winsys::MachineAddition system_installation();

// The system's DOS programs that stay resident once AUTOEXEC.BAT runs them:
// the key passer.
std::vector<winsys::crt::ResidentProgramDefinition> resident_programs();

} // namespace ordano::host
