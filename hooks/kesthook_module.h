// KESTHOOK, the hook library: it follows the windows of the programs the
// desktop started, plays keys into them, and lets F1 and F6 reach the
// desktop from any program. One state for every task (docs/hooks.md).
#pragma once

#include "winsys/kernel/modules/module_definition.h"

namespace ordano::hooks {

winsys::modules::ModuleDefinition kesthook_definition();

} // namespace ordano::hooks
