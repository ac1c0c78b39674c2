// The installer: INSTALL.EXE under Windows and KESTINST.EXE under the Windows
// libraries for OS/2, one code and one set of resources under two names.
// Started without a command line it installs, upgrades and removes the
// system and manages its users; with a user name it sets up that user's
// editors.
#pragma once

#include <string_view>

#include "winsys/kernel/modules/module_definition.h"

namespace ordano::installer {

// "INSTALL" or "KESTINST".
winsys::modules::ModuleDefinition installer_definition(std::string_view name);

} // namespace ordano::installer
