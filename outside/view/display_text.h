// How the viewer shows bytes: a line of text in columns (tabs to every 8th
// column, other control bytes as a middle dot), a row of the hex layout, and
// the test that picks hex for a file at opening.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ordano::outside::view {

inline constexpr int kTabWidth = 8;
inline constexpr char kMiddleDot = static_cast<char>(0xB7); // in the ANSI set
inline constexpr std::size_t kHexRowBytes = 16;
inline constexpr std::size_t kSniffBytes = 4096;

// The columns of a line (its end already cut off), in the ANSI set.
std::string expand_line(std::span<const std::uint8_t> line);
// The column at which byte `index` of the line begins once expanded.
std::size_t column_of(std::span<const std::uint8_t> line, std::size_t index);

// "0000ABC0  48 65 6C 6C 6F 20 77 6F  72 6C 64 0D 0A 00 00 00  Hello world....."
// for the up to 16 bytes at `offset`; a short last row keeps the text column in place.
std::string hex_row(std::uint32_t offset, std::span<const std::uint8_t> bytes);
// The column of a row where byte `index` (0..15) of it shows in hex, and in the text part.
std::size_t hex_column(std::size_t index);
std::size_t hex_text_column(std::size_t index);
inline constexpr std::size_t kHexRowColumns = 10 + 16 * 3 + 1 + 1 + 16;

// True when the first bytes of a file look like binary data: a zero byte, or
// more than a tenth control bytes other than tab, CR, LF, FF and Ctrl+Z.
bool looks_binary(std::span<const std::uint8_t> first_bytes);

} // namespace ordano::outside::view
