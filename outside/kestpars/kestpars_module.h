// KESTPARS, the command parser, and the same code as KIPARSE for the
// installer, each with its own state and key table (KESTPARS.KEY or
// KIPARSE.KEY beside the library's file). Ordinals 1 (expand), 2 (check)
// and 4 (last error); the syntax is in docs/command-parser.md.
#pragma once

#include <string_view>

#include "winsys/kernel/modules/module_definition.h"
#include "winsys/win16_types.h"

namespace ordano::outside::kestpars {

// Ordinal 1. The command buffer holds the arguments on entry and the
// expanded command on return; the file list is `file_count` names of 13
// bytes. State: 0 the caller appends the files, 1 the command placed them,
// 2 the user cancelled a prompt (the result is then TRUE and nothing is
// reported).
BOOL WINAPI EXPANDCOMMAND(HWND window, HWND help_window, LPCSTR item_title, LPCSTR drive, LPCSTR directory,
                          WORD file_count, LPCSTR files, LPSTR command, LPWORD unused, WORD command_size,
                          LPBYTE key_events, WORD key_events_size, LPWORD key_bytes, WORD application_type,
                          LPWORD state, LPWORD speed, LPWORD mode, WORD reserved);
// Ordinal 2: TRUE when well formed; else the 0-based position of the fault.
BOOL WINAPI CHECKCOMMAND(LPCSTR command, LPWORD fault_position, WORD application_type);
// Ordinal 4: the message id of the last failure of ordinal 1 or 2 (0 after a success).
WORD WINAPI GETPARSEERROR();

// "KESTPARS" or "KIPARSE".
winsys::modules::ModuleDefinition kestpars_definition(std::string_view name);

} // namespace ordano::outside::kestpars
