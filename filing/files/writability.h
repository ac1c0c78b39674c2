// Whether a drive takes writes: only removable drives are tested, by making
// and deleting a temporary file on the drive itself.
#pragma once

#include <string_view>

#include "filing/kestfil_state.h"

namespace ordano::filing {

enum class WritabilityReport {
    reporting, // a failure gives 320
    quiet,     // no critical-error box, no error set
};

Done test_writable(std::string_view path, WritabilityReport report = WritabilityReport::reporting);

// A new empty temporary file on the drive of `path` (300 when it cannot be
// had or its path is too long).
Outcome<std::string> make_temporary_file_beside(std::string_view path);

} // namespace ordano::filing
