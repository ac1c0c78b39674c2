// The binary form of a record in the change logs: 16-bit total length
// (counting itself), 16-bit list index, the text form of every field in table
// order each followed by a TAB, and a NUL. At most 2048 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/system/field_types.h"

namespace ordano::config {

constexpr std::size_t kMaxRecordImage = 2048;

// Empty when the record's texts do not fit.
std::optional<std::string> record_image(const ListSpec& list, ConstRecordBytes record);

struct DecodedImage {
    INT list;
    std::vector<std::uint8_t> record; // the list's record size
    std::size_t length;               // bytes of the image
};
// The image at the start of `bytes`; empty when it is damaged or names no list.
std::optional<DecodedImage> decode_record_image(std::string_view bytes);

} // namespace ordano::config
