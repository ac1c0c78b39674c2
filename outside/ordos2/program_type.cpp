#include "outside/ordos2/program_type.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace ordano::outside::ordos2 {

namespace {

constexpr std::size_t kMzRelocations = 0x18; // 0x40 or more: a new executable follows
constexpr std::size_t kMzNewHeader = 0x3C;
constexpr std::size_t kNeFlags = 0x0C;
constexpr std::size_t kNeTargetSystem = 0x36;
constexpr WORD kNeLibrary = 0x8000;
constexpr std::uint8_t kTargetOs2 = 1;
constexpr std::uint8_t kTargetWindows = 2;

WORD word_at(std::span<const std::uint8_t> b, std::size_t at) {
    return at + 2 <= b.size() ? static_cast<WORD>(b[at] | (b[at + 1] << 8)) : 0;
}

bool starts_with(std::span<const std::uint8_t> b, std::string_view text) {
    return b.size() >= text.size() && std::equal(text.begin(), text.end(), b.begin(),
                                                 [](char c, std::uint8_t v) { return static_cast<std::uint8_t>(c) == v; });
}

std::string extension_of(std::string_view name) {
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of("\\:/");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    std::string ext(name.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return ext;
}

constexpr ProgramType kDosProgram{'D', kProgramTypeDosBox};
constexpr ProgramType kTaskProgram{'P', kProgramTypeTask};

} // namespace

winsys::Result<ProgramType, WORD> program_type_of(std::string_view file_name, std::span<const std::uint8_t> head) {
    if (starts_with(head, "\x7F" "ELF") || starts_with(head, "#!")) return kDosProgram;
    if (starts_with(head, "MZ")) {
        if (word_at(head, kMzRelocations) < 0x40) return kDosProgram; // a real-mode DOS program
        const std::size_t ne = word_at(head, kMzNewHeader);
        if (ne < 0x40 || !starts_with(head.subspan(std::min(ne, head.size())), "NE"))
            return winsys::fail(kInvalidExe);
        const std::uint8_t target = ne + kNeTargetSystem < head.size() ? head[ne + kNeTargetSystem] : 0;
        if (target != kTargetWindows && target != kTargetOs2) return winsys::fail(kInvalidExe);
        if ((word_at(head, ne + kNeFlags) & kNeLibrary) != 0) return winsys::fail(kInvalidExe);
        return kTaskProgram;
    }
    const std::string ext = extension_of(file_name);
    if (ext == "BAT" || ext == "PIF") return kDosProgram;
    return winsys::fail(kInvalidExe);
}

} // namespace ordano::outside::ordos2
