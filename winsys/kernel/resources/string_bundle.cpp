/*
 * Writes and reads the 16 length-prefixed texts of a string bundle. The record holds no slot
 * numbers, so order alone identifies a string.
 */
#include "winsys/kernel/resources/string_bundle.h"

namespace winsys::resources {

std::vector<std::uint8_t> encode_string_bundle(const StringBundle& bundle) {
    ByteWriter out;
    // Empty texts are written too, as they keep later slots in place.
    for (const std::string& text : bundle.texts) out.text16(text);
    return out.take();
}

Result<StringBundle, FormatError> decode_string_bundle(std::span<const std::uint8_t> record) {
    ByteReader in(record);
    StringBundle bundle;
    for (std::string& text : bundle.texts) text = in.text16();
    if (in.failed()) return fail(FormatError::truncated);
    if (!in.at_end()) return fail(FormatError::trailing_bytes);
    return bundle;
}

} // namespace winsys::resources
