/*
 * Decides how a found file is to be run, and reads and writes the two PIF fields the launcher
 * needs. Content mostly outranks the name: the extension counts only for .CMD in OS/2 mode, or
 * when the first bytes match no known signature.
 */
#include "winsys/kernel/programs/program_file.h"

#include "winsys/kernel/modules/module_name.h"

#include <algorithm>

namespace winsys::programs {

namespace {

// Fields of the PIF's DOS section.
constexpr std::size_t kPifProgramAt = 0x24;
constexpr std::size_t kPifProgramSize = 63;
constexpr std::size_t kPifParametersAt = 0xA5;
constexpr std::size_t kPifParametersSize = 64;
constexpr std::size_t kPifDosSectionSize = 0x171;

// Searches the file part only, so a dot in a directory name is not taken for an extension. The
// result keeps its dot.
std::string_view extension_of(std::string_view path) {
    const std::string_view file = modules::file_part(path);
    const auto dot = file.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : file.substr(dot);
}

bool starts_with(const std::vector<std::uint8_t>& bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// The caller must have checked that at + size lies within bytes. Reading stops at the first NUL
// and trailing spaces are cut; a field of spaces alone becomes empty.
std::string field(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size) {
    std::string out;
    for (std::size_t i = at; i < at + size && bytes[i] != 0; ++i) out += static_cast<char>(bytes[i]);
    const auto last = out.find_last_not_of(' ');
    out.erase(last == std::string::npos ? 0 : last + 1);
    return out;
}

// Copies at most size - 1 characters, 62 for the program field, so that the zero-filled buffer
// keeps a NUL at the field's end.
void put_field(std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t size, std::string_view text) {
    std::copy_n(text.begin(), std::min(text.size(), size - 1), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace

ProgramFile classify_program_file(std::string_view full_dos_path, const std::vector<std::uint8_t>& head,
                                  bool os2_mode) {
    const std::string extension = modules::upper_name(extension_of(full_dos_path));
    if (os2_mode && extension == ".CMD") return {ProgramFileKind::os2_command, std::nullopt};
    // The literal is split because E is a hex digit and would otherwise be read as part of the \x
    // escape.
    if (starts_with(head, "\x7F" "ELF") || starts_with(head, "#!"))
        return {ProgramFileKind::host_executable, std::nullopt};
    if (starts_with(head, "MZ")) {
        if (auto stub = modules::read_ne_stub(head)) return {ProgramFileKind::module_stub, std::move(stub)};
        return {ProgramFileKind::not_a_program, std::nullopt};
    }
    if (extension == ".BAT") return {ProgramFileKind::batch, std::nullopt};
    if (extension == ".PIF") return {ProgramFileKind::pif, std::nullopt};
    return {ProgramFileKind::not_a_program, std::nullopt};
}

std::optional<PifInfo> read_pif(std::span<const std::uint8_t> bytes) {
    // Both fields must be there in full: 0xA5 + 64 = 229 bytes.
    if (bytes.size() < kPifParametersAt + kPifParametersSize) return std::nullopt;
    PifInfo info{field(bytes, kPifProgramAt, kPifProgramSize),
                 field(bytes, kPifParametersAt, kPifParametersSize)};
    if (info.program.empty()) return std::nullopt;
    return info;
}

std::vector<std::uint8_t> make_pif(const PifInfo& info) {
    std::vector<std::uint8_t> bytes(kPifDosSectionSize, 0);
    put_field(bytes, kPifProgramAt, kPifProgramSize, info.program);
    put_field(bytes, kPifParametersAt, kPifParametersSize, info.parameters);
    return bytes;
}

} // namespace winsys::programs
