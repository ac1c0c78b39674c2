// What a file found for WinExec is, judged by its first bytes and its name.
#pragma once

#include "winsys/kernel/modules/ne_stub.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace winsys::programs {

enum class ProgramFileKind {
    module_stub,     // a New Executable stub naming a compiled-in module
    host_executable, // an ELF file or a "#!" script: runs as a host process
    batch,           // a .BAT text
    pif,             // a .PIF naming the program to run
    os2_command,     // a .CMD in OS/2 mode
    not_a_program,   // a DOS binary we cannot run, or any other file
};

struct ProgramFile {
    ProgramFileKind kind = ProgramFileKind::not_a_program;
    std::optional<modules::NeStubInfo> stub; // for module_stub
};

ProgramFile classify_program_file(std::string_view full_dos_path,
                                  const std::vector<std::uint8_t>& head, bool os2_mode);

// The program information file: the program to run and its parameters.
struct PifInfo {
    std::string program;    // DOS path or name
    std::string parameters;
};
std::optional<PifInfo> read_pif(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> make_pif(const PifInfo& info); // for tests and the machine builder

} // namespace winsys::programs
