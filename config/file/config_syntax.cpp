/*
 * Holds the parsing rules for headers, numbers and key=value pairs, and the quoting rule for the
 * writer. One pair reader takes a whole line as a single pair; the other walks items separated by
 * colons until it meets the key. value_needs_quotes is the counterpart of the second: it asks for
 * quotes where a bare value would be split or changed on reading. The functions share no state,
 * and cut returns a view into its argument, which must outlive the result.
 */
#include "config/file/config_syntax.h"

#include <cstdint>

namespace ordano::config {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::size_t skip_blanks(std::string_view text, std::size_t at) {
    while (at < text.size() && is_blank(text[at])) ++at;
    return at;
}

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Unsigned arithmetic wraps like the 16- and 32-bit conversions did, without
// overflowing a host int.
std::uint32_t decimal_bits(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (is_blank(text[at]) || text[at] == '\n' || text[at] == '\r')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    std::uint32_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = value * 10u + static_cast<std::uint32_t>(text[at] - '0');
    // "-5" gives 4294967291, which decimal_long turns back into -5 as a 32-bit LONG.
    return negative ? 0u - value : value;
}

// Where a quoted value opened at `open` ends: the first quote after it that is
// followed by ":" or by the end of the line; npos when there is none.
std::size_t closing_quote(std::string_view line, std::size_t open) {
    // A quote inside the value does not end it unless a colon or the line's end follows: in "a"b":
    // the value is a"b.
    for (std::size_t at = open + 1; at < line.size(); ++at)
        if (line[at] == '"' && (at + 1 == line.size() || line[at + 1] == ':')) return at;
    return std::string_view::npos;
}

} // namespace

bool header_matches(std::string_view line, std::string_view section) {
    // The header test must come first: it rules out an empty line, for which size() - 1 would wrap
    // to a huge number.
    if (!is_section_header(line) || line.size() - 1 < section.size()) return false;
    for (std::size_t i = 0; i < section.size(); ++i)
        if (ascii_upper(line[1 + i]) != ascii_upper(section[i])) return false;
    return true;
}

INT decimal_int(std::string_view text) {
    // Only the low 16 bits count, so "65808" gives 272.
    return static_cast<INT>(static_cast<std::uint16_t>(decimal_bits(text)));
}

LONG decimal_long(std::string_view text) { return static_cast<LONG>(decimal_bits(text)); }

std::string_view cut(std::string_view text, std::size_t max_length) {
    return text.substr(0, std::min(text.size(), max_length));
}

std::optional<WholeLinePair> parse_whole_line_pair(std::string_view line) {
    std::size_t start = skip_blanks(line, 0);
    std::size_t equals = line.find('=', start);
    // The search begins at `start`, so the difference cannot wrap. It leaves out the "=": a key of
    // 30 characters passes, one of 31 does not.
    if (equals == std::string_view::npos || equals - start > kMaxWholeLineKey) return std::nullopt;
    WholeLinePair pair;
    // Leading blanks are dropped, but blanks before the "=" stay in the key, so "name =x" has the
    // key "name =".
    pair.key = std::string(line.substr(start, equals + 1 - start));
    std::size_t value = skip_blanks(line, equals + 1);
    std::size_t end = line.size();
    if (value < line.size() && line[value] == '"') {
        ++value;
        // The closing quote is dropped only if an opening one was. The test on `end` keeps a lone
        // quote from being counted as both; its value is empty.
        if (end > value && line[end - 1] == '"') --end;
    }
    pair.value = std::string(cut(line.substr(std::min(value, end), end - std::min(value, end)),
                                 kMaxWholeLineValue));
    return pair;
}

// Each item before the key is parsed to its end, because a colon within quotes does not separate
// items. For size= in name="a:size=9":size=12 the first item is passed over as a whole and the
// result is 12. The first match wins, even with an empty value.
std::string lookup_pair(std::string_view line, std::string_view key, std::size_t max_length) {
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t item = skip_blanks(line, at);
        // The key is compared with case and only at the start of an item, so size= does not match
        // fontsize=.
        bool match = line.substr(item).starts_with(key);
        std::size_t value = item + key.size();
        if (!match) {
            std::size_t separator = line.find_first_of("=:", item);
            if (separator == std::string_view::npos) break;
            // An item without "=" has no value to step over: in flag:size=12 the walk goes
            // straight on to size=12.
            if (line[separator] == ':') {
                at = separator + 1;
                continue;
            }
            value = separator + 1;
        }
        value = skip_blanks(line, value);
        std::string_view text;
        std::size_t next; // the ":" after the item, or npos at the end of the line
        if (value < line.size() && line[value] == '"') {
            std::size_t close = closing_quote(line, value);
            std::size_t end = close == std::string_view::npos ? line.size() : close;
            text = line.substr(value + 1, end - value - 1);
            next = close == std::string_view::npos || close + 1 >= line.size() ? std::string_view::npos
                                                                                 : close + 1;
        } else {
            next = line.find(':', value);
            text = line.substr(std::min(value, line.size()),
                               (next == std::string_view::npos ? line.size() : next) -
                                   std::min(value, line.size()));
        }
        if (match) return std::string(cut(text, max_length));
        if (next == std::string_view::npos) break;
        at = next + 1;
    }
    return {};
}

// A leading quote would be taken for the opening one and lost. Enclosed, "x" is written as ""x""
// and closing_quote finds the last quote, which gives "x" back.
bool value_needs_quotes(std::string_view value) {
    // A value ending in a backslash is quoted as well: bare, it would read
    // back as a continued line and swallow the next one.
    return (!value.empty() && (value.front() == '"' || value.back() == '\\')) ||
           value.find(':') != std::string_view::npos;
}

} // namespace ordano::config
