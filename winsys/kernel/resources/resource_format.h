// The compiled resource blob of a module: little-endian, versioned, with a
// checksum over the whole blob.
//
//   header (28 bytes)
//     0  "ORES"
//     4  u16 version (1)
//     6  u16 header size (28)
//     8  u32 blob size
//    12  u32 CRC-32 of the whole blob, this field taken as zero
//    16  u16 entry count, u16 alias count, u16 name count, u16 zero
//    24  u32 offset of the name pool
//   directory: entry count x 16 bytes
//     u16 key flags (bit 0: type is a name, bit 1: id is a name)
//     u16 type (number, or index into the name pool)
//     u16 id (number, or index into the name pool)
//     u16 zero
//     u32 offset, u32 size of the data
//   name table (aliases): alias count x 8 bytes
//     u16 key flags (bit 0 only), u16 type, u16 name index, u16 id it stands for
//   name pool: name count x (u8 length, ANSI bytes)
//   data of the resources
//
// Records of the typed resources (menus, dialogs, accelerators, strings,
// icons, cursors) are laid out by their own headers in this folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace winsys::resources {

inline constexpr char kBlobMagic[4] = {'O', 'R', 'E', 'S'};
inline constexpr std::uint16_t kBlobVersion = 1;
inline constexpr std::size_t kHeaderSize = 28;
inline constexpr std::size_t kChecksumOffset = 12;
inline constexpr std::size_t kEntrySize = 16;
inline constexpr std::size_t kAliasSize = 8;
inline constexpr std::uint16_t kTypeIsName = 0x0001;
inline constexpr std::uint16_t kIdIsName = 0x0002;
inline constexpr std::size_t kMaxNameLength = 255;

std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

// The blob's checksum: CRC-32 of every byte with the checksum field as zero.
std::uint32_t blob_checksum(std::span<const std::uint8_t> blob);

// Why a record or a blob was refused.
enum class FormatError {
    truncated,      // a read ran past the end
    bad_magic,
    bad_version,
    bad_size,       // the recorded size differs from the bytes given
    bad_checksum,
    bad_offset,     // a section or resource lies outside the blob
    bad_name,       // a name index out of range, or an empty name
    duplicate,      // two resources (or aliases) with one key
    bad_record,     // a typed record with impossible values
    trailing_bytes, // a typed record longer than its contents
};

const char* describe(FormatError error);

// Bounds-checked little-endian reading; a failed read sets the failed flag
// and yields zeros, so decoders check once at the end of a step.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32();
    // A u16-length-prefixed byte string.
    std::string text16();
    // A u8-length-prefixed byte string.
    std::string text8();
    std::span<const std::uint8_t> take(std::size_t count);

    bool failed() const { return failed_; }
    bool at_end() const { return position_ == bytes_.size(); }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

class ByteWriter {
  public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value);
    void i16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void u32(std::uint32_t value);
    // Texts longer than the prefix can count are a caller's error; they are
    // cut at the limit so that the record stays readable.
    void text16(std::string_view text);
    void text8(std::string_view text);
    void bytes(std::span<const std::uint8_t> data);
    void patch_u32(std::size_t offset, std::uint32_t value);

    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& data() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace winsys::resources
