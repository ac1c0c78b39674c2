// CLOCK.EXE: the clock accessory. A window that shows the time on an
// analog face with the digits beneath, moved on by a timer each second; as
// an icon it still shows the time.
#pragma once

#include "winsys/kernel/modules/module_definition.h"

namespace ordano::outside::clock {

winsys::modules::ModuleDefinition clock_definition();

} // namespace ordano::outside::clock
