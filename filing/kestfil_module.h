// The module KESTFIL: the filing library with its exports at their ordinals.
#pragma once

#include "winsys/kernel/modules/module_definition.h"

namespace ordano::filing {

winsys::modules::ModuleDefinition kestfil_definition();

} // namespace ordano::filing
