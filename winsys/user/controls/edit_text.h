// The text of an edit control and the rules of editing it: the selection
// (an anchor and a caret), CR LF line breaks kept as one unit, the length
// limit, case folding, the modified flag and the moves by character, word
// and line. It knows nothing of windows or fonts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace winsys::user::controls {

enum class CaseFold { none, upper, lower };

class EditText {
  public:
    static constexpr std::size_t kDefaultLimit = 30000;
    static constexpr std::size_t kLargestLimit = 65535;

    explicit EditText(bool multiline = false) : multiline_(multiline) {}

    const std::string& text() const { return text_; }
    std::size_t length() const { return text_.size(); }
    bool multiline() const { return multiline_; }

    // What typing and pasting fold to; text set by the program is kept as given.
    void set_case(CaseFold fold) { fold_ = fold; }
    // 0 gives the largest limit. Text already longer is kept.
    void set_limit(std::size_t limit) { limit_ = limit == 0 ? kLargestLimit : limit; }
    std::size_t limit() const { return limit_; }

    bool modified() const { return modified_; }
    void set_modified(bool modified) { modified_ = modified; }

    // --- Selection -----------------------------------------------------
    std::size_t anchor() const { return anchor_; }
    std::size_t caret() const { return caret_; }
    std::size_t selection_start() const { return anchor_ < caret_ ? anchor_ : caret_; }
    std::size_t selection_end() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool has_selection() const { return anchor_ != caret_; }
    std::string_view selected() const;
    // Positions beyond the text are clamped to its end; one between CR and
    // LF moves before the CR.
    void select(std::size_t anchor, std::size_t caret);
    void select_all() { select(0, text_.size()); }
    // Moves the caret; with `extend` the anchor stays, else it follows.
    void move_caret(std::size_t to, bool extend);

    // --- Changes -------------------------------------------------------
    struct Change {
        bool changed = false;   // the text differs
        bool truncated = false; // the limit cut the new text short
    };
    // Replaces the whole text (a program's WM_SETTEXT): no limit, no folding,
    // the caret at the start, the modified flag cleared.
    void set_text(std::string_view text);
    // Replaces the selection with `text` and puts the caret after it. A
    // single-line edit keeps only the first line of it; a multi-line edit
    // makes every lone CR or LF a CR LF. Folded to the edit's case and cut
    // to its limit. Sets the modified flag when the text changed.
    Change replace_selection(std::string_view text);
    // Backspace and Delete: the selection, else the unit before or after
    // the caret (a CR LF is one unit).
    Change erase_backward();
    Change erase_forward();

    // --- Moves ---------------------------------------------------------
    std::size_t next_unit(std::size_t pos) const;
    std::size_t previous_unit(std::size_t pos) const;
    // The start of the next word, or the end of the text.
    std::size_t next_word(std::size_t pos) const;
    // The start of the word before `pos`, or 0.
    std::size_t previous_word(std::size_t pos) const;
    // The bounds of the text line (between CR LFs) holding `pos`.
    std::size_t line_start(std::size_t pos) const;
    std::size_t line_end(std::size_t pos) const;

  private:
    std::size_t clamp(std::size_t pos) const;
    std::string prepare(std::string_view text) const;
    Change replace(std::size_t start, std::size_t end, const std::string& with, bool truncated);

    std::string text_;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    std::size_t limit_ = kDefaultLimit;
    CaseFold fold_ = CaseFold::none;
    bool multiline_ = false;
    bool modified_ = false;
};

} // namespace winsys::user::controls
