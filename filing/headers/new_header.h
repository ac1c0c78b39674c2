// A new header file that appears whole or not at all: its records are
// written to a file of the same base name beside it (extension $NH), which
// then takes the header's name in one rename that refuses a name already
// taken. A crash leaves at most that plain file behind, never half a header.
#pragma once

#include <span>
#include <string>

#include "filing/headers/keyword_entry.h"
#include "filing/kestfil_state.h"

namespace ordano::filing {

// 302 when a header of that name exists (or appeared meanwhile). With
// `existing`, the new header holds its records changed by the entries.
Done write_new_header(KestfilState& state, const std::string& path, std::span<KeywordEntry> entries,
                      const std::string* existing = nullptr);

} // namespace ordano::filing
