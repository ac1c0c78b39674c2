// Compiles a resource script into the blob a module links in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/rc/diagnostics.h"

namespace ordano::rc {

struct CompileOutput {
    std::vector<std::uint8_t> blob;  // empty when there are errors
    std::vector<Diagnostic> errors;  // in file and line order, each naming its file

    bool ok() const { return errors.empty(); }
};

// One file of a module's script.
struct ScriptSource {
    std::string file; // as errors name it
    std::string_view text;
};

// A module's script in one or more files, read in order as if one: a
// `#define` holds in the files after it, a resource defined twice is an error
// across them, and every block ends in the file that opened it.
CompileOutput compile_scripts(const std::vector<ScriptSource>& sources);
// A script of one file; errors name no file.
CompileOutput compile_script(std::string_view script);

} // namespace ordano::rc
