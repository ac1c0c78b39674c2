// RUN.EXE: starts commands with the extended syntax (docs/command-parser.md)
// the way the desktop does, plays their keys and follows their windows,
// before the desktop exists to do it. It will not run beside the desktop.
#pragma once

#include "winsys/kernel/modules/module_definition.h"

namespace ordano::outside::run {

winsys::modules::ModuleDefinition run_definition();

} // namespace ordano::outside::run
