/*
 * Encodes one change as log bytes and decodes a whole log back into entries. The two must agree on
 * the layout: the type first, then the record image.
 */
#include "config/system/table_log.h"

namespace ordano::config {

std::optional<std::string> log_entry_bytes(LogEntryType type, const ListSpec& list, ConstRecordBytes record) {
    std::optional<std::string> image = record_image(list, record);
    if (!image) return std::nullopt;
    auto code = static_cast<WORD>(type);
    // Low byte first, as read_log expects: an addition is 01 00 and a deletion 02 00.
    std::string entry{static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)};
    return entry + *image;
}

std::vector<LogEntry> read_log(std::string_view log_bytes) {
    std::vector<LogEntry> entries;
    while (log_bytes.size() >= 2) {
        WORD code = static_cast<WORD>(static_cast<std::uint8_t>(log_bytes[0]) |
                                      (static_cast<std::uint8_t>(log_bytes[1]) << 8));
        if (code != static_cast<WORD>(LogEntryType::addition) && code != static_cast<WORD>(LogEntryType::deletion))
            break;
        std::optional<DecodedImage> image = decode_record_image(log_bytes.substr(2));
        // Only the image's length tells where the next entry starts, so nothing after a damaged
        // one can be found.
        if (!image) break;
        log_bytes.remove_prefix(2 + image->length);
        entries.push_back({static_cast<LogEntryType>(code), std::move(*image)});
    }
    return entries;
}

} // namespace ordano::config
