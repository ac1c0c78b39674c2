// Where an edit control's text falls on screen: its display lines (the text
// lines, wrapped at the width in a multi-line edit without horizontal
// scrolling), the x of each position within its line and the position under
// an x. Widths come from a per-byte table of the control's font, tabs
// advance to the next multiple of the tab width. After a change only the
// text line it touched is laid out again.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace winsys::user::controls {

struct EditLine {
    std::size_t start = 0;
    std::size_t length = 0; // without the CR LF that may end it
};

class EditLayout {
  public:
    using Widths = std::array<int, 256>;

    EditLayout();

    void set_widths(const Widths& widths, int tab_width);
    // 0: no wrapping (single-line edits, horizontal scrolling).
    void set_wrap_width(int pixels) { wrap_width_ = pixels; }
    int wrap_width() const { return wrap_width_; }

    void layout(const std::string& text);
    // `text` is the new text; the bytes [at, at + removed) of the old one
    // became [at, at + inserted).
    void update(const std::string& text, std::size_t at, std::size_t removed, std::size_t inserted);

    std::size_t line_count() const { return lines_.size(); }
    const EditLine& line(std::size_t index) const { return lines_[index]; }
    // The display line holding `pos`; a position where a wrapped line
    // breaks belongs to the line it starts.
    std::size_t line_of(std::size_t pos) const;

    // Pixels from the line's start to `pos`.
    int x_of(const std::string& text, std::size_t pos) const;
    // The position of `line` nearest to `x`.
    std::size_t position_at(const std::string& text, std::size_t line, int x) const;
    // The pixel width of a run of one line, tabs measured from `x0`.
    int run_width(std::string_view run, int x0 = 0) const;
    int char_width(unsigned char c) const { return widths_[c]; }
    int tab_width() const { return tab_width_; }

  private:
    int advance(unsigned char c, int x) const;
    void wrap(const std::string& text, std::size_t start, std::size_t end, std::vector<EditLine>& out) const;
    void lay_out(const std::string& text, std::size_t start, std::size_t stop, std::vector<EditLine>& out) const;

    Widths widths_{};
    int tab_width_ = 64;
    int wrap_width_ = 0;
    std::vector<EditLine> lines_;
};

} // namespace winsys::user::controls
