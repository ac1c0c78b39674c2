// The text rules of the configuration file: section headers, the two ways of
// reading key=value pairs, numbers and yes/no flags, and quoting on writing.
// Keys are given with their "=" ("diskspace=").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "winsys/win16_types.h"

namespace ordano::config {

// Longest logical line the readers take, without its line end.
constexpr std::size_t kMaxLogicalLine = 1041;
// Longest key of a whole-line pair, without its "=".
constexpr std::size_t kMaxWholeLineKey = 30;
// Longest value of a whole-line pair.
constexpr std::size_t kMaxWholeLineValue = 1042;
// Physical lines are wrapped before they exceed this many characters.
constexpr std::size_t kWrapColumn = 79;

inline bool is_section_header(std::string_view line) { return !line.empty() && line[0] == '['; }
inline bool is_comment(std::string_view line) { return !line.empty() && line[0] == '#'; }
// "[general]" and "[GENERALX]" both match GENERAL: the text after "[" begins
// with the name, compared without regard to (ASCII) case.
bool header_matches(std::string_view line, std::string_view section);

// The C runtime's decimal conversion: blanks, a sign, then leading digits;
// anything else ends the number (no digits: 0). Wraps to the field's width.
INT decimal_int(std::string_view text);
LONG decimal_long(std::string_view text);
// Yes only for a lower-case "y" as first character.
inline bool is_yes(std::string_view value) { return !value.empty() && value[0] == 'y'; }

std::string_view cut(std::string_view text, std::size_t max_length);

struct WholeLinePair {
    std::string key; // with its "="
    std::string value;
};
// A [GENERAL]-style line: the key is everything up to the first "=", the
// value the rest; a value opened by a quote loses it and a closing quote
// that ends the line. No "=" or an over-long key: not a pair.
std::optional<WholeLinePair> parse_whole_line_pair(std::string_view line);

// The value of `key` among the ":"-separated items of a line, cut at
// `max_length`; empty when the key does not occur. Items are walked in
// order, so text inside a quoted value is never taken for a key.
std::string lookup_pair(std::string_view line, std::string_view key, std::size_t max_length);

// Whether the writer must enclose a value in double quotes.
bool value_needs_quotes(std::string_view value);

} // namespace ordano::config
