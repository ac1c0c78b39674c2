// Whether a command line names a runnable program, and of what kind: the
// program completed with ".exe" when it has no extension, found directly or
// through the PATH of the DOS environment, and typed by its file header.
#pragma once

#include <string>
#include <string_view>

#include "winsys/base/context/result.h"
#include "winsys/win16_types.h"

namespace ordano::config {

// The application type ('W', 'D' or 'P'), or the message id: 480 (missing,
// too long or unreadable), 488 (not a runnable extension).
winsys::Result<char, WORD> check_program(std::string_view command_line, bool os2_mode);

// The application type of an existing program file (OEM path), or 480.
winsys::Result<char, WORD> program_file_type(const std::string& oem_path);

} // namespace ordano::config
