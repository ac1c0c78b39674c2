/*
 * Converts between a 256-byte mapping and its decimal text. Parsing starts from the identity table
 * and overwrites it from the front, so a short list leaves the tail unchanged. The formatted text
 * parses back to the same table.
 */
#include "config/system/conversion_table_text.h"

namespace ordano::config {

ConversionTable identity_table() {
    ConversionTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<BYTE>(i);
    return table;
}

ConversionTable parse_conversion_table(std::string_view text) {
    ConversionTable table = identity_table();
    std::size_t stored = 0;
    unsigned value = 0; // kept modulo 256 as it is built
    bool building = false;
    for (char c : text) {
        if (stored == table.size()) break;
        if (c >= '0' && c <= '9') {
            // Reducing at every digit keeps long numbers from overflowing and gives the same
            // remainder: "300" goes 3, 30, 44.
            value = (value * 10 + static_cast<unsigned>(c - '0')) % 256;
            building = true;
        } else if (building) {
            table[stored++] = static_cast<BYTE>(value);
            value = 0;
            building = false;
        }
    }
    // A number that runs to the end of the text has no separator after it to trigger the store
    // above.
    if (building && stored < table.size()) table[stored] = static_cast<BYTE>(value);
    return table;
}

std::string format_conversion_table(const ConversionTable& table) {
    std::string text;
    text.reserve(table.size() * 4);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i != 0) text += ',';
        text += std::to_string(table[i]);
    }
    return text;
}

} // namespace ordano::config
