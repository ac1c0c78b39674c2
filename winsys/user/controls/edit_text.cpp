/*
 * Works on one flat byte string with two offsets into it, the anchor and the caret. Typed or
 * pasted text is normalized by prepare, cut to the room left under the limit and spliced in by
 * replace, which both erase methods also use; set_text bypasses that path. Offsets given by
 * callers go through clamp before use. The unit, word and line moves only compute a position and
 * leave the selection as it is.
 */
#include "winsys/user/controls/edit_text.h"

#include "winsys/base/charset/code_pages.h"

#include <algorithm>

namespace winsys::user::controls {

namespace {

bool is_break(char c) { return c == '\r' || c == '\n'; }
bool is_space(char c) { return c == ' ' || c == '\t'; }

// Word characters and separators: a word is a run of neither spaces nor breaks.
enum class Kind { space, line_break, word };
Kind kind_of(char c) {
    if (is_break(c)) return Kind::line_break;
    return is_space(c) ? Kind::space : Kind::word;
}

} // namespace

std::string_view EditText::selected() const {
    return std::string_view(text_).substr(selection_start(), selection_end() - selection_start());
}

// In "a\r\nb", 2 lies between CR and LF and becomes 1, while 9 becomes 4, the end.
std::size_t EditText::clamp(std::size_t pos) const {
    pos = std::min(pos, text_.size());
    if (pos > 0 && pos < text_.size() && text_[pos - 1] == '\r' && text_[pos] == '\n') --pos;
    return pos;
}

void EditText::select(std::size_t anchor, std::size_t caret) {
    anchor_ = clamp(anchor);
    caret_ = clamp(caret);
}

void EditText::move_caret(std::size_t to, bool extend) {
    caret_ = clamp(to);
    if (!extend) anchor_ = caret_;
}

void EditText::set_text(std::string_view text) {
    text_.assign(text);
    anchor_ = caret_ = 0;
    modified_ = false;
}

// A NUL ends the text in either kind of edit. The result can be longer than the input, as "a\nb"
// grows from 3 bytes to 4, so the limit has to be applied to the result and not to the input.
std::string EditText::prepare(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') break;
        if (is_break(c)) {
            if (!multiline_) break;
            out += "\r\n";
            // Consumes the LF of a pair already written; otherwise one CR LF would come out as two
            // line breaks.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            continue;
        }
        // Where char is signed, bytes above 0x7F would otherwise reach the case functions as
        // negative values.
        const auto byte = static_cast<unsigned char>(c);
        switch (fold_) {
        case CaseFold::upper: out += static_cast<char>(charset::ansi_upper(byte)); break;
        case CaseFold::lower: out += static_cast<char>(charset::ansi_lower(byte)); break;
        case CaseFold::none: out += c; break;
        }
    }
    return out;
}

// Expects start <= end <= text size. Any removal or insertion counts as a change, without
// comparing the old bytes with the new.
EditText::Change EditText::replace(std::size_t start, std::size_t end, const std::string& with, bool truncated) {
    Change change;
    change.truncated = truncated;
    change.changed = end > start || !with.empty();
    text_.replace(start, end - start, with);
    anchor_ = caret_ = start + with.size();
    if (change.changed) modified_ = true;
    return change;
}

EditText::Change EditText::replace_selection(std::string_view text) {
    std::string with = prepare(text);
    const std::size_t start = selection_start();
    const std::size_t end = selection_end();
    const std::size_t kept = text_.size() - (end - start);
    // set_text ignores the limit, so kept may exceed it and a plain subtraction would wrap. With a
    // limit of 10 and 3 of 8 bytes selected, kept is 5 and room is 5.
    const std::size_t room = kept >= limit_ ? 0 : limit_ - kept;
    bool truncated = false;
    if (with.size() > room) {
        truncated = true;
        std::size_t cut = room;
        // Never keep half of a line break.
        if (cut > 0 && with[cut - 1] == '\r') --cut;
        with.resize(cut);
    }
    // Returns before replace, so the modified flag stays as it was, yet a full edit still reports
    // the truncation. With a selection, empty text goes on and deletes it.
    if (with.empty() && start == end) return Change{false, truncated};
    return replace(start, end, with, truncated);
}

EditText::Change EditText::erase_backward() {
    if (has_selection()) return replace(selection_start(), selection_end(), {}, false);
    if (caret_ == 0) return {};
    return replace(previous_unit(caret_), caret_, {}, false);
}

EditText::Change EditText::erase_forward() {
    if (has_selection()) return replace(selection_start(), selection_end(), {}, false);
    if (caret_ >= text_.size()) return {};
    return replace(caret_, next_unit(caret_), {}, false);
}

std::size_t EditText::next_unit(std::size_t pos) const {
    pos = clamp(pos);
    if (pos >= text_.size()) return text_.size();
    if (text_[pos] == '\r' && pos + 1 < text_.size() && text_[pos + 1] == '\n') return pos + 2;
    return pos + 1;
}

std::size_t EditText::previous_unit(std::size_t pos) const {
    pos = clamp(pos);
    if (pos == 0) return 0;
    if (pos >= 2 && text_[pos - 1] == '\n' && text_[pos - 2] == '\r') return pos - 2;
    return pos - 1;
}

// Leaving a line break is a stop of its own: in "ab\r\n cd" the moves from 0 go to 2, then over
// the break and the space to 5.
std::size_t EditText::next_word(std::size_t pos) const {
    pos = clamp(pos);
    const std::size_t n = text_.size();
    if (pos >= n) return n;
    if (kind_of(text_[pos]) == Kind::line_break) {
        pos = next_unit(pos);
    } else {
        while (pos < n && kind_of(text_[pos]) == Kind::word) ++pos;
    }
    while (pos < n && kind_of(text_[pos]) == Kind::space) ++pos;
    return pos;
}

// Skips spaces before looking at what precedes them, so in "ab  cd" position 4 goes to 0. A break
// directly before that point is crossed alone, without entering the word ahead of it.
std::size_t EditText::previous_word(std::size_t pos) const {
    pos = clamp(pos);
    while (pos > 0 && kind_of(text_[pos - 1]) == Kind::space) --pos;
    if (pos == 0) return 0;
    if (kind_of(text_[pos - 1]) == Kind::line_break) return previous_unit(pos);
    while (pos > 0 && kind_of(text_[pos - 1]) == Kind::word) --pos;
    return pos;
}

// In "ab\r\ncd", 5 gives 4. Position 3, inside the break, is clamped to 2 and so belongs to the
// first line, which starts at 0.
std::size_t EditText::line_start(std::size_t pos) const {
    pos = clamp(pos);
    while (pos > 0 && text_[pos - 1] != '\n') --pos;
    return pos;
}

std::size_t EditText::line_end(std::size_t pos) const {
    pos = clamp(pos);
    while (pos < text_.size() && !is_break(text_[pos])) ++pos;
    return pos;
}

} // namespace winsys::user::controls
