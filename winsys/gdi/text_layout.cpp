/*
 * Turns a string into measured lines in three steps: split at line ends, strip the '&' marks, then
 * break at spaces if asked. The prefixes go before measuring, so a removed '&' takes up no width.
 * Widths come from TextMeasure, which starts at position 0 for each line.
 */
#include "winsys/gdi/text_layout.h"

#include "winsys/gdi/gdi_types.h"

namespace winsys::gdi {

namespace {

// Removes '&' prefixes: "&&" is one '&', "&x" marks x for underlining.
TextLine strip_prefixes(std::string_view text) {
    TextLine line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone '&' at the very end has nothing to mark and stays as text. With several marks in
        // a line, the last one sets the underline: "&Save &As" gives index 5.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&') line.underline_index = static_cast<int>(line.text.size());
        }
        line.text.push_back(text[i]);
    }
    return line;
}

std::vector<std::string_view> split_hard_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF counts as one break; CR or LF alone each make one too.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The rest is added even when empty, so "a\n" gives two lines, the second empty.
    lines.push_back(text.substr(start));
    return lines;
}

// Breaks one line at spaces so that each piece fits `max_width` where it
// can; a word wider than the width stands alone on its line.
void break_words(TextLine line, int max_width, const TextMeasure& measure, std::vector<TextLine>& out) {
    // Only a view into `line`, which this function owns by value, so it stays valid until the
    // return.
    std::string_view rest = line.text;
    std::size_t consumed = 0;
    auto emit = [&](std::size_t length, std::size_t skip) {
        TextLine piece;
        piece.text = std::string(rest.substr(0, length));
        piece.width = measure.width(piece.text);
        // The underline index counts from the start of the unbroken line. Subtracting what earlier
        // pieces used up makes it local, and only the piece holding that character gets it.
        int index = line.underline_index - static_cast<int>(consumed);
        if (index >= 0 && index < static_cast<int>(length)) piece.underline_index = index;
        out.push_back(std::move(piece));
        rest.remove_prefix(length + skip);
        consumed += length + skip;
    };
    while (true) {
        if (measure.width(rest) <= max_width) {
            emit(rest.size(), 0);
            return;
        }
        // The longest run of whole words that fits; the first word always.
        std::size_t fit = 0;
        std::size_t at = 0;
        while (true) {
            std::size_t space = rest.find(' ', at);
            std::size_t word_end = space == std::string_view::npos ? rest.size() : space;
            if (word_end > at) { // runs of spaces hold no word
                // Until a word is accepted the width is not tested, so even an overlong first word
                // is taken and the outer loop moves on. With 10-pixel characters and a width of
                // 50, "ab cd ef" accepts "ab", then "ab cd" at 50, and stops at 80.
                if (fit != 0 && measure.width(rest.substr(0, word_end)) > max_width) break;
                fit = word_end;
            }
            if (space == std::string_view::npos) break;
            at = space + 1;
        }
        // The spaces at the break belong to neither line; emit drops them but counts them as
        // consumed.
        std::size_t skip = 0;
        while (fit + skip < rest.size() && rest[fit + skip] == ' ') ++skip;
        emit(fit, skip);
        if (rest.empty()) return;
    }
}

} // namespace

int TextMeasure::width(std::string_view text) const {
    int x = 0;
    for (char c : text) {
        // Moves to the next stop strictly beyond x: with stops every 64 pixels, both 64 and 70 go
        // to 128.
        if (c == '\t' && expand_tabs && tab_width > 0) x = (x / tab_width + 1) * tab_width;
        else x += advance(static_cast<std::uint8_t>(c));
    }
    return x;
}

std::vector<TextLine> layout_text(std::string_view text, UINT format, int max_width, const TextMeasure& measure) {
    std::vector<TextLine> lines;
    if (text.empty()) return lines;
    bool prefixes = (format & DT_NOPREFIX) == 0;
    // DT_SINGLELINE leaves CR and LF in the text as ordinary characters and also turns word
    // breaking off below.
    auto hard_lines = (format & DT_SINGLELINE) ? std::vector<std::string_view>{text} : split_hard_lines(text);
    for (std::string_view hard : hard_lines) {
        TextLine line = prefixes ? strip_prefixes(hard) : TextLine{std::string(hard), 0, -1};
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
            break_words(std::move(line), max_width, measure, lines);
        } else {
            line.width = measure.width(line.text);
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace winsys::gdi
