#include "outside/view/display_text.h"

#include <algorithm>
#include <cstdio>

namespace ordano::outside::view {

namespace {

bool printable_ansi(std::uint8_t c) {
    return c >= 0x20 && c != 0x7F && (c < 0x80 || c >= 0xA0);
}

} // namespace

std::string expand_line(std::span<const std::uint8_t> line) {
    std::string out;
    out.reserve(line.size());
    for (const std::uint8_t c : line) {
        if (c == '\t') {
            out.append(kTabWidth - out.size() % kTabWidth, ' ');
        } else if (c < 0x20 || c == 0x7F) {
            out.push_back(kMiddleDot);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::size_t column_of(std::span<const std::uint8_t> line, std::size_t index) {
    std::size_t column = 0;
    for (std::size_t i = 0; i < index && i < line.size(); ++i)
        column = line[i] == '\t' ? column + kTabWidth - column % kTabWidth : column + 1;
    return column;
}

std::size_t hex_column(std::size_t index) {
    return 10 + index * 3 + (index >= 8 ? 1 : 0);
}
std::size_t hex_text_column(std::size_t index) {
    return 10 + 16 * 3 + 1 + 1 + index;
}

std::string hex_row(std::uint32_t offset, std::span<const std::uint8_t> bytes) {
    std::string out(kHexRowColumns, ' ');
    char number[12];
    std::snprintf(number, sizeof number, "%08X", static_cast<unsigned>(offset));
    out.replace(0, 8, number);
    static constexpr char digits[] = "0123456789ABCDEF";
    const std::size_t n = bytes.size() < kHexRowBytes ? bytes.size() : kHexRowBytes;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t c = bytes[i];
        out[hex_column(i)] = digits[c >> 4];
        out[hex_column(i) + 1] = digits[c & 0xF];
        out[hex_text_column(i)] = printable_ansi(c) ? static_cast<char>(c) : '.';
    }
    out.resize(hex_text_column(n));
    return out;
}

bool looks_binary(std::span<const std::uint8_t> first_bytes) {
    const std::span<const std::uint8_t> sample =
        first_bytes.first(std::min(first_bytes.size(), kSniffBytes));
    std::size_t control = 0;
    for (const std::uint8_t c : sample) {
        if (c == 0) return true;
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f' && c != 0x1A) ++control;
    }
    return control * 10 > sample.size();
}

} // namespace ordano::outside::view
