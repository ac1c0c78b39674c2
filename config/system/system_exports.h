// The exports of the system-table half of the configuration library, at their
// ordinals, for the library's export table under either of its names.
#pragma once

#include <vector>

#include "winsys/kernel/modules/export_thunk.h"

namespace ordano::config {

template <winsys::modules::ModuleName Name>
void add_system_exports(std::vector<winsys::modules::ExportEntry>& exports) {
    // One line per export: exports.push_back(winsys::modules::exported<Name, &FN>(ORDINAL, "FN"));
    (void)exports;
}

} // namespace ordano::config
