// KESTSRCH.EXE: the search program. The desktop starts it with the path of
// the command file that lists the items to search.
#pragma once

#include "winsys/kernel/modules/module_definition.h"

namespace ordano::search {

winsys::modules::ModuleDefinition kestsrch_definition();

} // namespace ordano::search
