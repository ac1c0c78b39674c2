/*
 * Tests the text model behind the edit control on its own, without a window or machine. EditText
 * holds the text, an anchor and a caret, a length limit, a case fold and a modified flag; edits go
 * through the selection and report whether something changed and whether input was cut. The rule
 * running through the tests is that CR LF counts as one unit, which no edit, limit or caret
 * position may split.
 */
#include "winsys/user/controls/edit_text.h"

#include <gtest/gtest.h>

namespace winsys::user::controls {
namespace {

// Sets the text first, because set_text puts the caret back at 0 and would undo a selection made
// before it.
EditText with(std::string_view text, bool multiline, std::size_t anchor, std::size_t caret) {
    EditText e(multiline);
    e.set_text(text);
    e.select(anchor, caret);
    return e;
}

TEST(EditText, ReplaceSelectionFiltersByKind) {
    struct Case {
        const char* name;
        bool multiline;
        CaseFold fold;
        const char* typed;
        const char* expect;
    };
    const Case cases[] = {
        {"single line keeps the first line", false, CaseFold::none, "ab\r\ncd", "ab"},
        {"single line stops at a lone LF", false, CaseFold::none, "ab\ncd", "ab"},
        {"multi-line keeps CR LF", true, CaseFold::none, "ab\r\ncd", "ab\r\ncd"},
        {"multi-line mends lone LF and CR", true, CaseFold::none, "a\nb\rc", "a\r\nb\r\nc"},
        {"upper case folds accents", false, CaseFold::upper, "m\xE4rz", "M\xC4RZ"},
        {"lower case", false, CaseFold::lower, "ABC", "abc"},
        {"stops at NUL", false, CaseFold::none, std::string_view("a\0b", 3).data(), "a"},
    };
    for (const Case& c : cases) {
        EditText e(c.multiline);
        e.set_case(c.fold);
        e.replace_selection(c.typed);
        EXPECT_EQ(e.text(), c.expect) << c.name;
        // Wherever the input was cut or lengthened, the caret ends after what was really stored:
        // "a\nb\rc" has 5 characters but becomes 7, and the caret stands at 7.
        EXPECT_EQ(e.caret(), e.text().size()) << c.name;
        EXPECT_TRUE(e.modified()) << c.name;
    }
}

TEST(EditText, LimitCutsInsertionAndNeverSplitsLineBreak) {
    EditText e(true);
    e.set_limit(5);
    auto change = e.replace_selection("abcdef");
    EXPECT_EQ(e.text(), "abcde");
    EXPECT_TRUE(change.truncated);
    EXPECT_TRUE(change.changed);

    // Full: typing changes nothing, but reports the limit.
    change = e.replace_selection("x");
    EXPECT_FALSE(change.changed);
    EXPECT_TRUE(change.truncated);
    EXPECT_EQ(e.text(), "abcde");

    // Replacing a selection frees its room first.
    e.select(1, 3);
    change = e.replace_selection("XYZ");
    EXPECT_EQ(e.text(), "aXYde");
    EXPECT_TRUE(change.truncated);

    EditText m(true);
    m.set_limit(3);
    // A plain cut at 3 would keep "ab\r", so the insertion stops one character earlier, below the
    // limit.
    m.replace_selection("ab\r\ncd");
    EXPECT_EQ(m.text(), "ab") << "half a CR LF would leave a lone CR";
}

TEST(EditText, ProgramTextIgnoresLimitAndClearsModified) {
    EditText e(false);
    e.set_limit(2);
    e.set_case(CaseFold::upper);
    e.replace_selection("a");
    ASSERT_TRUE(e.modified());
    // Neither the limit of 2 nor the upper case fold touches text set by the program; both apply
    // to replace_selection.
    e.set_text("long text");
    EXPECT_EQ(e.text(), "long text");
    EXPECT_FALSE(e.modified());
    EXPECT_EQ(e.caret(), 0u);
    // Zero stands for the largest limit, not for an edit that takes nothing.
    e.set_limit(0);
    EXPECT_EQ(e.limit(), EditText::kLargestLimit);
}

TEST(EditText, EraseTreatsLineBreakAsOneUnit) {
    // The caret at 4 is just after the line break, so one step back takes two characters and the
    // caret lands on 2.
    auto e = with("ab\r\ncd", true, 4, 4);
    e.erase_backward();
    EXPECT_EQ(e.text(), "abcd");
    EXPECT_EQ(e.caret(), 2u);

    e = with("ab\r\ncd", true, 2, 2);
    e.erase_forward();
    EXPECT_EQ(e.text(), "abcd");

    e = with("abcd", false, 1, 3);
    // With a selection the erase takes just that, "bc", and not the character after it.
    auto change = e.erase_forward();
    EXPECT_TRUE(change.changed);
    EXPECT_EQ(e.text(), "ad");

    e = with("ab", false, 0, 0);
    EXPECT_FALSE(e.erase_backward().changed);
    EXPECT_FALSE(e.modified());
    // The false moves the caret without extending. If it extended, "ab" would be selected and the
    // erase would remove it instead of finding nothing to do at the end.
    e.move_caret(2, false);
    EXPECT_FALSE(e.erase_forward().changed);
}

TEST(EditText, PositionsNeverFallInsideLineBreak) {
    // Position 3 lies between CR and LF and is pulled back to 2. A position past the end is cut to
    // the length, 99 to 6.
    auto e = with("ab\r\ncd", true, 3, 3);
    EXPECT_EQ(e.caret(), 2u);
    e.select(0, 99);
    EXPECT_EQ(e.caret(), 6u);
    EXPECT_EQ(e.selected(), "ab\r\ncd");
    EXPECT_EQ(e.next_unit(2), 4u);
    EXPECT_EQ(e.previous_unit(4), 2u);
}

TEST(EditText, WordAndLineMoves) {
    const std::string text = "one  two\r\nthree";
    EditText e(true);
    e.set_text(text);
    struct Move {
        std::size_t from;
        std::size_t next;
        std::size_t previous;
    };
    // The text has "one" at 0, "two" at 5, the break at 8 and 9, "three" at 10 and its end at 15.
    // A line break is a stop of its own for word moves, in both directions.
    const Move moves[] = {
        {0, 5, 0},   // inside "one": to "two"; back stays at the start
        {5, 8, 0},   // at "two": to its end's line break; back to "one"
        {8, 10, 5},  // at the break: over it to "three"
        {10, 15, 8}, // "three": to the end; back to the break
        {15, 15, 10},
    };
    for (const Move& m : moves) {
        EXPECT_EQ(e.next_word(m.from), m.next) << m.from;
        EXPECT_EQ(e.previous_word(m.from), m.previous) << m.from;
    }
    EXPECT_EQ(e.line_start(12), 10u);
    EXPECT_EQ(e.line_end(1), 8u);
    // Position 8, just before the CR, still belongs to the first line.
    EXPECT_EQ(e.line_start(8), 0u);
}

} // namespace
} // namespace winsys::user::controls
