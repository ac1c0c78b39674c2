// Names in the object store: the unique DOS name of a new object's header,
// the check that no other object of a directory has a name, the unique
// object name for moves and copies, and the name check of user input.
#pragma once

#include <string>
#include <string_view>

#include "filing/kestfil_state.h"

namespace ordano::filing {

// The header name "BASE.HDR" (Windows set) for a new object named
// `object_name` in `directory` (a DOS path); 323 when every candidate is taken.
Outcome<std::string> unique_dos_name(std::string_view directory, std::string_view object_name);

// 309 when another object of `directory` is named `object_name` (exactly),
// 324 for an empty name.
Done object_name_free(KestfilState& state, std::string_view directory, std::string_view object_name);

// `object_name`, or the first of "NAME #1", "NAME #2" ... (at most 24
// characters) that no object of `directory` has.
Outcome<std::string> unique_object_name(KestfilState& state, std::string_view directory,
                                        std::string_view object_name);

// Text acceptable as an object name; with `dos_name` also as an 8.3 name.
bool acceptable_object_name(std::string_view text, bool dos_name);

} // namespace ordano::filing
