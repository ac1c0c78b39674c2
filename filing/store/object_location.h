// Where an object lives: the root directory of each location kind and the
// resolution of an object reference to the DOS path of its header file (or
// of the directory it names).
#pragma once

#include <string>

#include "filing/kestfil_state.h"
#include "shared/object_reference.h"

namespace ordano::filing {

// The root of a location kind as the configuration gives it (Windows set);
// empty for kinds 257 and 258; 324 for kinds without a root.
Outcome<std::string> location_root(const KestfilState& state, WORD kind, INT archive_no);

// The DOS path (upper case, OEM set) of what the reference names.
Outcome<std::string> resolve_reference(const KestfilState& state, const ObjectReference& reference);

// The directory a reference names, with a compartment's header turned into
// its directory.
Outcome<std::string> resolve_directory(const KestfilState& state, const ObjectReference& reference);

} // namespace ordano::filing
