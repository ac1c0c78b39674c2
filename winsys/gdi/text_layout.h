// DrawText's lines: breaks at CR/LF, word breaking to a width, '&' prefixes
// and tab expansion, measured through the font's advances. Pure layout, no
// drawing, so the rules can be checked without pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "winsys/win16_types.h"

namespace winsys::gdi {

using AdvanceFunction = std::function<int(std::uint8_t)>;

struct TextLine {
    std::string text;        // prefix characters removed
    int width = 0;           // pixels, tabs expanded
    int underline_index = -1; // the character a '&' marked, in `text`
};

struct TextMeasure {
    AdvanceFunction advance;
    bool expand_tabs = false;
    int tab_width = 64; // pixels between tab stops

    // The pen position after `text` drawn from 0.
    int width(std::string_view text) const;
};

// The lines DrawText draws for `format` (DT_ flags) in a rectangle
// `max_width` wide.
std::vector<TextLine> layout_text(std::string_view text, UINT format, int max_width, const TextMeasure& measure);

} // namespace winsys::gdi
