/*
 * Holds the colour table, indexed by COLOR_ values, that starts from built-in defaults and can be
 * overridden by text values. apply_profile asks the reader for each key in index order, parses
 * what it gets and stores it through set. Keys and defaults sit in one constant table, so its
 * order must follow the COLOR_ indices.
 */
#include "winsys/gdi/system_colours.h"

#include <charconv>

namespace winsys::gdi {

namespace {

struct ColourEntry {
    std::string_view key;
    COLORREF vga_default;
};

// Indexed by COLOR_*.
constexpr std::array<ColourEntry, kSystemColourCount> kColours{{
    {"Scrollbar", RGB(192, 192, 192)},
    {"Background", RGB(192, 192, 192)},
    {"ActiveTitle", RGB(0, 0, 128)},
    {"InactiveTitle", RGB(255, 255, 255)},
    {"Menu", RGB(255, 255, 255)},
    {"Window", RGB(255, 255, 255)},
    {"WindowFrame", RGB(0, 0, 0)},
    {"MenuText", RGB(0, 0, 0)},
    {"WindowText", RGB(0, 0, 0)},
    {"TitleText", RGB(255, 255, 255)},
    {"ActiveBorder", RGB(192, 192, 192)},
    {"InactiveBorder", RGB(192, 192, 192)},
    {"AppWorkspace", RGB(255, 255, 255)},
    {"Hilight", RGB(0, 0, 128)},
    {"HilightText", RGB(255, 255, 255)},
    {"ButtonFace", RGB(192, 192, 192)},
    {"ButtonShadow", RGB(128, 128, 128)},
    {"GrayText", RGB(128, 128, 128)},
    {"ButtonText", RGB(0, 0, 0)},
    {"InactiveTitleText", RGB(0, 0, 0)},
    {"ButtonHilight", RGB(255, 255, 255)},
}};

bool is_space(char c) { return c == ' ' || c == '\t'; }

} // namespace

std::string_view colour_key(int index) {
    // Out of range yields an empty key, and the check keeps the array access within bounds.
    if (index < 0 || index >= kSystemColourCount) return {};
    return kColours[static_cast<std::size_t>(index)].key;
}

std::optional<COLORREF> parse_colour_value(std::string_view text) {
    int parts[3];
    std::size_t at = 0;
    for (int& part : parts) {
        while (at < text.size() && is_space(text[at])) ++at;
        // from_chars does not skip blanks itself, hence the loop before it. It does accept a minus
        // sign, so the range test has to look below 0 as well as above 255.
        auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), part);
        if (error != std::errc{} || part < 0 || part > 255) return std::nullopt;
        at = static_cast<std::size_t>(end - text.data());
    }
    while (at < text.size() && is_space(text[at])) ++at;
    // Anything but blanks after the third number rejects the whole text: "0 0 128" parses, while
    // "0 0 128 5" and "0 0" do not.
    if (at != text.size()) return std::nullopt;
    return RGB(parts[0], parts[1], parts[2]);
}

SystemColours::SystemColours() {
    for (std::size_t i = 0; i < colours_.size(); ++i) colours_[i] = kColours[i].vga_default;
}

COLORREF SystemColours::get(int index) const {
    if (index < 0 || index >= kSystemColourCount) return RGB(0, 0, 0);
    return colours_[static_cast<std::size_t>(index)];
}

bool SystemColours::set(int index, COLORREF colour) {
    if (index < 0 || index >= kSystemColourCount) return false;
    // Only the low 24 bits, the red, green and blue bytes, are stored.
    colours_[static_cast<std::size_t>(index)] = colour & 0x00FFFFFFu;
    return true;
}

void SystemColours::apply_profile(const ProfileReader& read) {
    for (int index = 0; index < kSystemColourCount; ++index) {
        auto text = read(colour_key(index));
        // A missing key or a value that fails to parse leaves that entry as it was, and the others
        // are still read.
        if (!text) continue;
        if (auto colour = parse_colour_value(*text)) set(index, *colour);
    }
}

} // namespace winsys::gdi
