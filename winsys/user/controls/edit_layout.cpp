/*
 * Cuts a text into display lines, each a byte start and length, and converts between byte
 * positions, lines and pixels. layout() builds the list and update() repairs it after a change;
 * both use lay_out() to find the text lines and wrap() to cut them. The text is not stored, so
 * callers pass the one the lines describe. lines_ stays sorted by start and never empty, which the
 * searches and indexing rely on. A new wrap width moves existing breaks only when the lines are
 * laid out again.
 */
#include "winsys/user/controls/edit_layout.h"

#include <algorithm>

namespace winsys::user::controls {

namespace {

// The end of the text line starting at or before `pos`: the next CR or LF.
std::size_t break_at_or_after(const std::string& text, std::size_t pos) {
    while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n') ++pos;
    return pos;
}

// CR LF, a lone CR and a lone LF each count as one break.
std::size_t after_break(const std::string& text, std::size_t pos) {
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
    return pos;
}

} // namespace

// One empty line lets line_of() and x_of() work before the first layout().
EditLayout::EditLayout() {
    widths_.fill(8);
    lines_.push_back({});
}

void EditLayout::set_widths(const Widths& widths, int tab_width) {
    widths_ = widths;
    // advance() divides by the tab width, so it must not be 0.
    tab_width_ = std::max(1, tab_width);
}

int EditLayout::advance(unsigned char c, int x) const {
    // With a tab width of 64, a tab at x 70 is 2 * 64 - 70 = 58 wide.
    if (c == '\t') return (x / tab_width_ + 1) * tab_width_ - x;
    return widths_[c];
}

int EditLayout::run_width(std::string_view run, int x0) const {
    int x = x0;
    for (char c : run) x += advance(static_cast<unsigned char>(c), x);
    return x - x0;
}

// With characters 8 wide and a wrap width of 40, "ab cde fgh" becomes "ab ", "cde " and "fgh".
void EditLayout::wrap(const std::string& text, std::size_t start, std::size_t end, std::vector<EditLine>& out) const {
    if (wrap_width_ <= 0) {
        out.push_back({start, end - start});
        return;
    }
    std::size_t pos = start;
    while (true) {
        int x = 0;
        std::size_t k = pos;
        std::size_t last_break = 0; // just after a space, 0 when none yet
        while (k < end) {
            const auto c = static_cast<unsigned char>(text[k]);
            const int w = advance(c, x);
            // k > pos gives each line at least one character; otherwise one wider than the line
            // would loop forever. A space hangs past the width rather than start the next line.
            if (x + w > wrap_width_ && k > pos && c != ' ') break;
            x += w;
            ++k;
            if (c == ' ' || c == '\t') last_break = k;
        }
        if (k >= end) {
            out.push_back({pos, end - pos});
            return;
        }
        // A word too long for the line has no earlier break and is cut where it overflows.
        const std::size_t cut = last_break > pos ? last_break : k;
        out.push_back({pos, cut - pos});
        pos = cut;
    }
}

// Lays out the text lines from `start` (a line start) until the one ending
// at or after `stop`; a text that ends with a line break ends with an empty line.
void EditLayout::lay_out(const std::string& text, std::size_t start, std::size_t stop,
                         std::vector<EditLine>& out) const {
    std::size_t pos = start;
    while (true) {
        const std::size_t end = break_at_or_after(text, pos);
        wrap(text, pos, end, out);
        if (end >= stop) return;
        pos = after_break(text, end);
        if (pos >= text.size()) {
            out.push_back({pos, 0});
            return;
        }
    }
}

void EditLayout::layout(const std::string& text) {
    lines_.clear();
    lay_out(text, 0, text.size(), lines_);
}

void EditLayout::update(const std::string& text, std::size_t at, std::size_t removed, std::size_t inserted) {
    at = std::min(at, text.size());
    std::size_t first = at;
    while (first > 0 && text[first - 1] != '\n') --first;
    auto from = std::lower_bound(lines_.begin(), lines_.end(), first,
                                 [](const EditLine& l, std::size_t p) { return l.start < p; });
    const std::size_t new_end = break_at_or_after(text, std::min(at + inserted, text.size()));
    if (new_end >= text.size()) {
        lines_.erase(from, lines_.end());
        lay_out(text, first, text.size(), lines_);
        return;
    }
    // The rest of the text is the old rest, moved: its lines keep their shape.
    const std::size_t old_end = new_end - inserted + removed;
    // Inserting one byte at 5 in "ab\r\ncd\r\nef" gives new_end 7 and old_end 6: the line at 4 is
    // replaced and the one at 8 moves to 9.
    auto to = std::upper_bound(from, lines_.end(), old_end,
                               [](std::size_t p, const EditLine& l) { return p < l.start; });
    const auto delta = static_cast<std::ptrdiff_t>(inserted) - static_cast<std::ptrdiff_t>(removed);
    for (auto it = to; it != lines_.end(); ++it)
        it->start = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(it->start) + delta);
    std::vector<EditLine> fresh;
    lay_out(text, first, new_end, fresh);
    // Kept as an index because the erase invalidates `from`.
    const auto index = from - lines_.begin();
    lines_.erase(from, to);
    lines_.insert(lines_.begin() + index, fresh.begin(), fresh.end());
}

std::size_t EditLayout::line_of(std::size_t pos) const {
    auto it = std::upper_bound(lines_.begin(), lines_.end(), pos,
                               [](std::size_t p, const EditLine& l) { return p < l.start; });
    return it == lines_.begin() ? 0 : static_cast<std::size_t>(it - lines_.begin()) - 1;
}

int EditLayout::x_of(const std::string& text, std::size_t pos) const {
    const EditLine& l = lines_[line_of(pos)];
    // A position inside the line break measures as the line's end.
    const std::size_t end = std::min(pos, l.start + l.length);
    return run_width(std::string_view(text).substr(l.start, end - l.start));
}

std::size_t EditLayout::position_at(const std::string& text, std::size_t line, int x) const {
    const EditLine& l = lines_[std::min(line, lines_.size() - 1)];
    int at = 0;
    std::size_t pos = l.start;
    const std::size_t end = l.start + l.length;
    // A wrapped line's last position is the next line's start: stop before it
    // unless this is a text line's end.
    const bool wrapped = end < text.size() && text[end] != '\r' && text[end] != '\n';
    while (pos < end) {
        const int w = advance(static_cast<unsigned char>(text[pos]), at);
        // The middle of a character divides its two sides: at width 8, offsets 0 to 3 give the
        // position before it, 4 and up the one after.
        if (x < at + (w + 1) / 2) return pos;
        at += w;
        ++pos;
    }
    return wrapped && pos > l.start ? pos - 1 : pos;
}

} // namespace winsys::user::controls
