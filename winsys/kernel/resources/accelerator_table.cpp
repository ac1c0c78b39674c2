/*
 * Converts accelerator tables to and from a binary record: a 16-bit count, then flags, key and
 * command as 16 bits each. Decoding is strict and demands exactly the bytes the count calls for.
 */
#include "winsys/kernel/resources/accelerator_table.h"

#include "winsys/kernel/resources/resource_constants.h"

namespace winsys::resources {
namespace {
constexpr unsigned kKnownFlags = FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT;
constexpr std::size_t kAcceleratorSize = 6;
} // namespace

std::vector<std::uint8_t> encode_accelerators(const AcceleratorTable& table) {
    ByteWriter out;
    out.u16(static_cast<std::uint16_t>(table.entries.size()));
    for (const Accelerator& entry : table.entries) {
        out.u16(entry.flags);
        out.u16(entry.key);
        out.u16(entry.command);
    }
    return out.take();
}

Result<AcceleratorTable, FormatError> decode_accelerators(std::span<const std::uint8_t> record) {
    ByteReader in(record);
    std::size_t count = in.u16();
    if (in.failed()) return fail(FormatError::truncated);
    // Checked before memory is reserved or entries are read: a count of 3 needs exactly 18 more
    // bytes.
    if (in.remaining() < count * kAcceleratorSize) return fail(FormatError::truncated);
    if (in.remaining() > count * kAcceleratorSize) return fail(FormatError::trailing_bytes);
    AcceleratorTable table;
    table.entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint16_t flags = in.u16();
        // Tested on all 16 bits, because the cast to BYTE below would drop the upper half
        // unnoticed.
        if ((flags & ~kKnownFlags) != 0) return fail(FormatError::bad_record);
        Accelerator entry;
        entry.flags = static_cast<BYTE>(flags);
        entry.key = in.u16();
        entry.command = in.u16();
        table.entries.push_back(entry);
    }
    return table;
}

} // namespace winsys::resources
