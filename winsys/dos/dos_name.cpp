/*
 * Checks 8.3 names and find patterns, upper-cases them in the OEM set and matches one against the
 * other. Both normalisers split the text at its single dot, check the two halves and give nullopt
 * if either fails. NamePattern spreads a pattern over 11 blank-padded bytes, and matches() lays
 * out each name the same way, so the comparison goes byte by byte. Neither of them changes case,
 * so both sides must be normalised beforehand.
 */
#include "winsys/dos/dos_name.h"

#include <algorithm>
#include <cstdint>

#include "winsys/base/charset/code_pages.h"

namespace winsys::dos {

namespace {

bool is_name_byte(std::uint8_t c) {
    if (c >= 0x80) return true; // the OEM set's accented letters and symbols
    // Blank is refused too, so in a normalised name's 11-byte form a blank is only ever padding.
    if (c <= 0x20 || c == 0x7F) return false;
    constexpr std::string_view forbidden = "\"*+,./:;<=>?[\\]|";
    return forbidden.find(static_cast<char>(c)) == std::string_view::npos;
}

// An empty field passes, which lets a missing extension through; the callers test for an empty
// base themselves.
bool valid_field(std::string_view field, std::size_t max_length, bool wildcards) {
    if (field.size() > max_length) return false;
    return std::all_of(field.begin(), field.end(), [&](char c) {
        return is_name_byte(static_cast<std::uint8_t>(c)) || (wildcards && (c == '*' || c == '?'));
    });
}

// Splits at the one dot; nullopt for more than one dot.
std::optional<std::pair<std::string_view, std::string_view>> split(std::string_view name,
                                                                   bool& had_dot) {
    std::size_t dot = name.find('.');
    had_dot = dot != std::string_view::npos;
    if (!had_dot) return std::pair{name, std::string_view{}};
    if (name.find('.', dot + 1) != std::string_view::npos) return std::nullopt;
    return std::pair{name.substr(0, dot), name.substr(dot + 1)};
}

// A star turns the rest of the field into '?' and ends the scan: "A*B" in width 8 gives 'A' and
// seven '?', and the 'B' is lost.
void fill_field(char* out, std::size_t width, std::string_view field) {
    std::fill(out, out + width, ' ');
    for (std::size_t i = 0; i < field.size() && i < width; ++i) {
        if (field[i] == '*') {
            std::fill(out + i, out + width, '?');
            return;
        }
        out[i] = field[i];
    }
}

} // namespace

std::string oem_upper_name(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) c = static_cast<char>(charset::oem_upper(static_cast<std::uint8_t>(c)));
    return upper;
}

std::optional<std::string> normalise_name(std::string_view name) {
    bool had_dot = false;
    auto parts = split(name, had_dot);
    if (!parts || parts->first.empty()) return std::nullopt;
    if (!valid_field(parts->first, 8, false) || !valid_field(parts->second, 3, false)) {
        return std::nullopt;
    }
    std::string result = oem_upper_name(parts->first);
    if (!parts->second.empty()) result += "." + oem_upper_name(parts->second);
    return result;
}

std::optional<std::string> normalise_pattern(std::string_view pattern) {
    bool had_dot = false;
    auto parts = split(pattern, had_dot);
    if (!parts || parts->first.empty()) return std::nullopt;
    if (!valid_field(parts->first, 8, true) || !valid_field(parts->second, 3, true)) {
        return std::nullopt;
    }
    // The pattern goes back whole, since NamePattern tells "*." from "*" by the dot.
    return oem_upper_name(pattern);
}

bool has_wildcards(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

NamePattern::NamePattern(std::string_view pattern) {
    bool had_dot = false;
    auto parts = split(pattern, had_dot);
    std::string_view base = parts ? parts->first : pattern;
    std::string_view extension = parts ? parts->second : std::string_view{};
    fill_field(fields_.data(), 8, base);
    // A dot-less pattern ending in a star ("*", "AB*") also takes any
    // extension, so that "*" lists a whole directory; "NAME" and "*." do not.
    if (!had_dot && base.find('*') != std::string_view::npos) extension = "*";
    fill_field(fields_.data() + 8, 3, extension);
}

bool NamePattern::matches(std::string_view name) const {
    std::array<char, 11> target{};
    // Splitting these at their first dot would leave an empty base, so they go into the base field
    // whole.
    if (name == "." || name == "..") {
        fill_field(target.data(), 8, name);
        fill_field(target.data() + 8, 3, {});
    } else {
        std::size_t dot = name.find('.');
        fill_field(target.data(), 8, name.substr(0, dot));
        fill_field(target.data() + 8, 3,
                   dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1));
    }
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // A '?' also accepts padding, so "A?" takes "A" as well as "AB"; a blank in the pattern
        // accepts only a blank, so "AB" refuses "ABC".
        if (fields_[i] != '?' && fields_[i] != target[i]) return false;
    }
    return true;
}

} // namespace winsys::dos
