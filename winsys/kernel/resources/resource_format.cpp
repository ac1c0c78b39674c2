/*
 * Provides the checksum and the little-endian byte reading and writing on which the record
 * encoders and decoders rest. Reads all go through ByteReader::take, which does the bounds check
 * and remembers failure, while the writer appends to a growing buffer that can be patched
 * afterwards.
 */
#include "winsys/kernel/resources/resource_format.h"

#include <algorithm>
#include <array>

namespace winsys::resources {
namespace {

// Runs the eight bitwise CRC steps for each byte value at compile time. For n = 128, seven shifts
// bring the bit down to 1 and the eighth step leaves 0xEDB88320.
constexpr std::array<std::uint32_t, 256> make_crc_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr auto kCrcTable = make_crc_table();

} // namespace

// Inverting on entry and exit lets a result be passed back as crc to continue over the next piece,
// as if the pieces were one run of bytes.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    crc = ~crc;
    for (std::uint8_t b : bytes) crc = kCrcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Checksums bytes 0 to 11, four zeros, then everything from byte 16, so the result is the same
// before and after the field is filled in. A blob shorter than 16 bytes has no complete field and
// is summed as it is.
std::uint32_t blob_checksum(std::span<const std::uint8_t> blob) {
    if (blob.size() < kChecksumOffset + 4) return crc32(blob);
    constexpr std::array<std::uint8_t, 4> zero{};
    std::uint32_t crc = crc32(blob.first(kChecksumOffset));
    crc = crc32(zero, crc);
    return crc32(blob.subspan(kChecksumOffset + 4), crc);
}

const char* describe(FormatError error) {
    switch (error) {
    case FormatError::truncated: return "truncated";
    case FormatError::bad_magic: return "not a resource blob";
    case FormatError::bad_version: return "unknown format version";
    case FormatError::bad_size: return "size does not match";
    case FormatError::bad_checksum: return "checksum does not match";
    case FormatError::bad_offset: return "offset out of range";
    case FormatError::bad_name: return "bad name reference";
    case FormatError::duplicate: return "duplicate resource";
    case FormatError::bad_record: return "malformed record";
    case FormatError::trailing_bytes: return "trailing bytes in record";
    }
    return "unknown error";
}

std::uint8_t ByteReader::u8() {
    auto b = take(1);
    return b.empty() ? 0 : b[0];
}

std::uint16_t ByteReader::u16() {
    auto b = take(2);
    // The low byte comes first: 0x34 0x12 reads as 0x1234.
    return b.empty() ? 0 : static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t ByteReader::u32() {
    auto b = take(4);
    if (b.empty()) return 0;
    // Widening before the shift keeps a high top byte from running into the sign bit of int.
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::string ByteReader::text16() {
    // If the length itself cannot be read, it counts as 0 and the result is an empty string with
    // the failed flag set.
    auto b = take(u16());
    return std::string(b.begin(), b.end());
}

std::string ByteReader::text8() {
    auto b = take(u8());
    return std::string(b.begin(), b.end());
}

// Failure is permanent: later reads also return nothing, even for a count of 0. Because the
// position jumps to the end, at_end() is then true, so decoders must check failed() first. The
// returned span points into the reader's input and does not own it.
std::span<const std::uint8_t> ByteReader::take(std::size_t count) {
    if (failed_ || count > remaining()) {
        failed_ = true;
        position_ = bytes_.size();
        return {};
    }
    auto part = bytes_.subspan(position_, count);
    position_ += count;
    return part;
}

void ByteWriter::u16(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
}

void ByteWriter::u32(std::uint32_t value) {
    u16(static_cast<std::uint16_t>(value & 0xFFFF));
    u16(static_cast<std::uint16_t>(value >> 16));
}

void ByteWriter::text16(std::string_view text) {
    // Cutting before the length is written keeps prefix and text in agreement.
    text = text.substr(0, 0xFFFF);
    u16(static_cast<std::uint16_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteWriter::text8(std::string_view text) {
    text = text.substr(0, 0xFF);
    u8(static_cast<std::uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteWriter::bytes(std::span<const std::uint8_t> data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
}

// Overwrites four bytes already written, low byte first; at() throws if the range goes past the
// end.
void ByteWriter::patch_u32(std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes_.at(offset + i) = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

} // namespace winsys::resources
