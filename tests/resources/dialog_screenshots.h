// Screenshots of a module's dialogs for review by eye: each made from its
// template with a procedure that does nothing, shown, painted and written as
// FOLDER/PREFIX_ID.png. Needs a machine context (SystemMachine).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "winsys/machine/machine.h"
#include "winsys/win16_types.h"

namespace ordano::testing {

// Returns the faults (a dialog that cannot be made, a file not written).
std::vector<std::string> write_dialog_screenshots(winsys::Machine& machine, HINSTANCE module,
                                                  const std::vector<int>& dialogs,
                                                  const std::filesystem::path& folder, const std::string& prefix);

} // namespace ordano::testing
