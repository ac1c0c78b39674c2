// Moving and copying plain DOS files and directories, which have no header:
// the DOS name is kept (or taken from the given name) and nothing else
// changes.
#pragma once

#include <string>

#include "filing/move_copy/move_copy.h"

namespace ordano::filing {

Done place_dos_item(KestfilState& state, const ObjectReference& source, const std::string& source_path,
                    ObjectReference& destination, PlacingMode mode);

} // namespace ordano::filing
