// The vocabulary of the module system at its edges: procedure values and the
// result codes below 32 that LoadLibrary and WinExec give on failure.
#pragma once

#include "winsys/win16_types.h"

namespace winsys::modules {

// Why a load or a program start failed; the value is the platform's code.
enum class LoadError : UINT {
    out_of_memory = 0,
    file_not_found = 2,
    path_not_found = 3,
    access_denied = 5,
    not_enough_memory = 8,
    wrong_windows_version = 10,
    invalid_executable = 11,
    os2_application = 12,
    dos4_application = 13,
    unknown_executable = 14,
    real_mode_only = 15,
    second_instance = 16,
    compressed_file = 19,
    invalid_library = 20, // also a start routine that refused the load
};

// Results at or above this are instance handles.
inline constexpr UINT kFirstInstanceHandle = 32;

} // namespace winsys::modules

// An exported procedure as the caller receives it; cast to the real type.
using FARPROC = void (*)();
