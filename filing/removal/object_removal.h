// Taking an object out of the store for good, in an order that a failure
// or a crash at any step cannot turn into half an object: the header and
// the contents are first renamed aside under one fresh base name (the
// object is gone at once, its parts are plain DOS entries), then the
// header is deleted, and only then the contents. A failure before the
// header is deleted puts both back.
#pragma once

#include <optional>
#include <string>

#include "filing/kestfil_state.h"

namespace ordano::filing {

// `contents`: the DOS path of the contents file or directory to remove with
// the header, if any. Success once the header is deleted; contents that
// cannot be deleted then stay as a plain DOS entry named $REMOVED.
Done remove_object(KestfilState& state, const std::string& header_path, const std::optional<std::string>& contents);

} // namespace ordano::filing
