/*
 * Packs a record into one string and back: a length word, the list index, each field's text
 * followed by a TAB, and a closing NUL. Both directions walk the list's field table in the same
 * order, as the image carries no keys.
 */
#include "config/system/record_image.h"

#include <cstring>

namespace ordano::config {

namespace {

constexpr std::size_t kImageHeader = 4;

// The casts to unsigned keep a byte above 0x7F from being sign-extended into the other half.
WORD word_at(std::string_view bytes, std::size_t offset) {
    return static_cast<WORD>(static_cast<std::uint8_t>(bytes[offset]) |
                             (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
}

void append_word(std::string& bytes, WORD value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

} // namespace

std::optional<std::string> record_image(const ListSpec& list, ConstRecordBytes record) {
    std::string texts;
    for (const FieldSpec& field : list.fields) {
        std::string text = field_to_text(field, record);
        // TAB ends a field's text in the image; a value cannot hold one.
        for (char& c : text)
            if (c == '\t') c = ' ';
        texts += text;
        texts += '\t';
    }
    // The length counts header and NUL: the texts "ANN" and "C:\A" take 9 bytes with their TABs,
    // so the image has 14.
    std::size_t length = kImageHeader + texts.size() + 1;
    if (length > kMaxRecordImage) return std::nullopt;
    std::string image;
    image.reserve(length);
    append_word(image, static_cast<WORD>(length));
    append_word(image, static_cast<WORD>(list.index));
    image += texts;
    image += '\0';
    return image;
}

// Bytes after the image are allowed; the returned length tells where it ends.
std::optional<DecodedImage> decode_record_image(std::string_view bytes) {
    if (bytes.size() < kImageHeader + 1) return std::nullopt;
    std::size_t length = word_at(bytes, 0);
    if (length < kImageHeader + 1 || length > kMaxRecordImage || length > bytes.size()) return std::nullopt;
    if (bytes[length - 1] != '\0') return std::nullopt;
    const ListSpec* list = find_list(static_cast<INT>(word_at(bytes, 2)));
    if (list == nullptr) return std::nullopt;

    DecodedImage decoded{list->index, std::vector<std::uint8_t>(list->record_size), length};
    // Sets the list index inside the record, which no field text supplies.
    clear_record(*list, decoded.record);
    std::string_view texts = bytes.substr(kImageHeader, length - kImageHeader - 1);
    for (const FieldSpec& field : list->fields) {
        std::size_t tab = texts.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        field_from_text(field, texts.substr(0, tab), decoded.record);
        texts.remove_prefix(tab + 1);
    }
    // Text left over means more fields than the list has; a missing TAB above means fewer.
    if (!texts.empty()) return std::nullopt;
    return decoded;
}

} // namespace ordano::config
