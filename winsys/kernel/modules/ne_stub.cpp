/*
 * Builds the small executable image that stands for a module and reads one back. make_ne_stub
 * fills a fixed block of 0xC0 bytes with both headers and the DOS stub, then appends the resident
 * names, the entry table and the nonresident names, storing each table's offset once its place is
 * known. read_ne_stub follows those offsets back to the name, kind and description, checking them
 * against the buffer because the bytes may not be a stub at all.
 */
#include "winsys/kernel/modules/ne_stub.h"

#include <algorithm>
#include <cctype>

namespace winsys::modules {

namespace {

// The DOS code and its message must fit between 0x40 and this offset: 14 bytes of code and 46 of
// message end at 0x7C.
constexpr std::size_t kNeHeaderAt = 0x80;
constexpr std::size_t kNeHeaderSize = 0x40;
constexpr std::uint16_t kLibraryFlag = 0x8000;

// A real-mode stub that prints the message and exits when run under plain DOS.
constexpr std::uint8_t kDosStubCode[] = {0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09,
                                         0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21};
constexpr std::string_view kDosStubMessage = "This program requires the windowing system.\r\n$";

void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    put16(b, at, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}

// Checks no bounds: the caller must know that at + 1 lies inside the buffer.
std::uint16_t get16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Writes one name-table entry: a length byte, the characters, then the ordinal with its low byte
// first. The single length byte limits a name to 255 characters, which is why make_ne_stub cuts
// both of its strings.
void append_name(std::vector<std::uint8_t>& b, std::string_view name, std::uint16_t ordinal) {
    b.push_back(static_cast<std::uint8_t>(name.size()));
    b.insert(b.end(), name.begin(), name.end());
    b.push_back(static_cast<std::uint8_t>(ordinal & 0xFF));
    b.push_back(static_cast<std::uint8_t>(ordinal >> 8));
}

} // namespace

std::vector<std::uint8_t> make_ne_stub(const NeStubInfo& info) {
    std::string name = info.module_name.substr(0, 255);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string description = info.description.substr(0, 255);

    std::vector<std::uint8_t> b(kNeHeaderAt + kNeHeaderSize, 0);
    // MZ header.
    b[0] = 'M';
    b[1] = 'Z';
    put16(b, 0x08, 4);    // header paragraphs
    put16(b, 0x0A, 0);    // minimum extra paragraphs
    put16(b, 0x0C, 0xFFFF);
    put16(b, 0x10, 0xB8); // SP
    put16(b, kMzRelocationOffset, 0x40);
    put32(b, kMzNewHeaderOffset, kNeHeaderAt); // the high word (0x3E) stays 0
    std::copy(std::begin(kDosStubCode), std::end(kDosStubCode), b.begin() + 0x40);
    std::copy(kDosStubMessage.begin(), kDosStubMessage.end(), b.begin() + 0x40 + sizeof kDosStubCode);

    // NE header, then its tables right after it.
    const std::size_t ne = kNeHeaderAt;
    b[ne] = 'N';
    b[ne + 1] = 'E';
    b[ne + 2] = 5;  // linker version
    b[ne + 3] = 10;
    put16(b, ne + 0x0C, info.kind == ModuleKind::library ? kLibraryFlag | 0x0001 : 0x0302);
    put16(b, ne + 0x32, 9); // alignment shift
    b[ne + kNeTargetSystem] = kNeTargetWindows;
    put16(b, ne + 0x3E, 0x030A); // expected Windows version 3.10

    std::vector<std::uint8_t> resident;
    append_name(resident, name, 0);
    // A zero length byte ends the name table.
    resident.push_back(0);
    std::vector<std::uint8_t> nonresident;
    append_name(nonresident, description, 0);
    nonresident.push_back(0);

    const auto tables = static_cast<std::uint16_t>(kNeHeaderSize);
    // Table offsets count from the NE header, not from the start of the file. For the name "USER"
    // the resident table takes 1 + 4 + 2 + 1 = 8 bytes, so after_resident is 0x48.
    const auto resident_at = tables;
    const auto after_resident = static_cast<std::uint16_t>(resident_at + resident.size());
    // Segment, resource, module-reference and imported-name tables are empty.
    put16(b, ne + 0x22, resident_at);
    // An empty table starts where the next one does, so its length works out as zero.
    put16(b, ne + 0x24, resident_at);
    put16(b, ne + 0x26, resident_at);
    put16(b, ne + 0x28, after_resident);
    put16(b, ne + 0x2A, after_resident);
    put16(b, ne + 0x04, after_resident); // entry table: empty (one zero byte)
    put16(b, ne + 0x06, 1);
    b.insert(b.end(), resident.begin(), resident.end());
    b.push_back(0); // the entry table
    // This offset counts from the start of the file, so it must be taken after the entry table is
    // added and before the nonresident names are.
    put32(b, ne + 0x2C, static_cast<std::uint32_t>(b.size()));
    put16(b, ne + 0x20, static_cast<std::uint16_t>(nonresident.size()));
    b.insert(b.end(), nonresident.begin(), nonresident.end());

    // Pages of the DOS image, for a loader that looks.
    put16(b, 0x02, static_cast<std::uint16_t>(b.size() % 512));
    // Both page fields need the final size, so they come last: 600 bytes would give 88 bytes in
    // the last page and 2 pages.
    put16(b, 0x04, static_cast<std::uint16_t>((b.size() + 511) / 512));
    return b;
}

std::optional<NeStubInfo> read_ne_stub(const std::vector<std::uint8_t>& b) {
    // The size check covers the MZ fields read next, the last of which ends at 0x3F.
    if (b.size() < 0x40 || b[0] != 'M' || b[1] != 'Z') return std::nullopt;
    if (get16(b, kMzRelocationOffset) < 0x40) return std::nullopt;
    const std::size_t ne = get16(b, kMzNewHeaderOffset) + 16u * get16(b, kMzNewHeaderOffset + 2);
    // Once this holds, the fixed NE header fields below can be read without further checks.
    if (ne + kNeHeaderSize > b.size() || b[ne] != 'N' || b[ne + 1] != 'E') return std::nullopt;
    if (b[ne + kNeTargetSystem] != kNeTargetWindows) return std::nullopt;

    // Takes an offset from the start of the file; a zero length or a name running past the end
    // yields nothing.
    auto read_name = [&](std::size_t at) -> std::optional<std::string> {
        if (at >= b.size()) return std::nullopt;
        std::size_t length = b[at];
        if (length == 0 || at + 1 + length > b.size()) return std::nullopt;
        return std::string(b.begin() + static_cast<std::ptrdiff_t>(at + 1),
                           b.begin() + static_cast<std::ptrdiff_t>(at + 1 + length));
    };
    auto name = read_name(ne + get16(b, ne + 0x26));
    if (!name) return std::nullopt;

    NeStubInfo info;
    info.module_name = *name;
    info.kind = (get16(b, ne + 0x0C) & kLibraryFlag) ? ModuleKind::library : ModuleKind::program;
    std::size_t nonresident = get16(b, ne + 0x2C) | (static_cast<std::size_t>(get16(b, ne + 0x2E)) << 16);
    // An unreadable or empty description becomes empty text, while a missing module name rejects
    // the whole file.
    info.description = read_name(nonresident).value_or("");
    return info;
}

} // namespace winsys::modules
