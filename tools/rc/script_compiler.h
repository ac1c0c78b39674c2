// Compiles a resource script into the blob a module links in.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/rc/diagnostics.h"

namespace ordano::rc {

struct CompileOutput {
    std::vector<std::uint8_t> blob;  // empty when there are errors
    std::vector<Diagnostic> errors;  // in line order

    bool ok() const { return errors.empty(); }
};

CompileOutput compile_script(std::string_view script);

} // namespace ordano::rc
