// What a program file is, read from its first bytes as OS2GETAPPTYPE
// reports it: 'P' a program of the Windows libraries (a New Executable for
// Windows that is no library: it runs as a task), 'D' a DOS program (a host
// executable, a plain MZ file, a batch file or a program information file:
// it runs in a DOS box). Anything else is refused with the message the
// desktop shows for such a start.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "winsys/base/context/result.h"
#include "winsys/windows.h"

namespace ordano::outside::ordos2 {

// The program type OS2GETAPPTYPE gives and OS2EXECUTEPROGRAM takes.
constexpr WORD kProgramTypeTask = 1;
constexpr WORD kProgramTypeDosBox = 2;
constexpr WORD kProgramTypeFullScreen = 0x100; // an 'O' session: its window maximized
constexpr WORD kProgramTypeKindMask = 0xFF;

constexpr WORD kInvalidExe = 485;   // "Invalid .EXE file ..."
constexpr WORD kFileMissing = 480;  // "File or directory does not exist."
constexpr WORD kPathMissing = 402;  // "Incorrect path specified."

// The bytes read: enough for the MZ header and the NE header it points to.
constexpr std::size_t kHeaderBytes = 1024;

struct ProgramType {
    char application_type = 'P';
    WORD program_type = kProgramTypeTask;
};

// `file_name` is the file's name (its extension counts for batch and
// program information files); `head` its first bytes.
winsys::Result<ProgramType, WORD> program_type_of(std::string_view file_name, std::span<const std::uint8_t> head);

} // namespace ordano::outside::ordos2
