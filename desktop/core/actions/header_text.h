// One text keyword read from an object's header through the filing
// library's keyword list.
#pragma once

#include <optional>
#include <string>

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Up to `size` characters (empty when the header lacks it); nothing, with
// the library's error as the last error, when the list cannot be made or
// the header cannot be read.
std::optional<std::string> read_header_text(DesktopState& s, const ObjectReference& object, const char* keyword,
                                            int size);

} // namespace ordano::desktop
