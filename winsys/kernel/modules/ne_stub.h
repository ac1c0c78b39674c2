// The small New Executable files that stand for compiled-in modules on the DOS
// drives. Each is a real MZ + NE header naming its module (target system
// Windows), so that program checks reading the header and loaders looking the
// module up by its file work on real files; the code itself is in the host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winsys::modules {

enum class ModuleKind { program, library };

struct NeStubInfo {
    std::string module_name; // upper case, as in the resident-name table
    ModuleKind kind = ModuleKind::program;
    std::string description;
};

std::vector<std::uint8_t> make_ne_stub(const NeStubInfo& info);

// nullopt unless the bytes are an MZ file with an NE header for Windows
// holding a module name.
std::optional<NeStubInfo> read_ne_stub(const std::vector<std::uint8_t>& bytes);

// Offsets of the header fields that the program checks read.
inline constexpr std::size_t kMzRelocationOffset = 0x18; // >= 0x40 marks a new executable
inline constexpr std::size_t kMzNewHeaderOffset = 0x3C;
inline constexpr std::size_t kNeTargetSystem = 0x36;     // 2 = Windows
inline constexpr std::uint8_t kNeTargetWindows = 2;

} // namespace winsys::modules
