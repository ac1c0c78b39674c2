/*
 * Checks how a string is split into lines without using a real font. A stub measure makes each
 * character 10 pixels wide, so expected widths are character counts times ten. Flags passed to the
 * layout call select word breaking, a single line or literal ampersands, while tab expansion is
 * tested on the measure itself.
 */
#include <gtest/gtest.h>

#include "winsys/gdi/gdi_types.h"
#include "winsys/gdi/text_layout.h"

using winsys::gdi::layout_text;
using winsys::gdi::TextLine;
using winsys::gdi::TextMeasure;

namespace {

// Every character 10 pixels wide, tab stops every 40.
TextMeasure fixed_measure(bool tabs = false) { return TextMeasure{[](std::uint8_t) { return 10; }, tabs, 40}; }

std::vector<std::string> texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(line.text);
    return out;
}

TEST(TextLayout, WordBreakFillsLinesWithWholeWords) {
    // "the quick" is 9 characters, 90 pixels, and fits in 100; adding " brown" would make 150, so
    // the break comes before it.
    auto lines = layout_text("the quick brown fox", DT_WORDBREAK, 100, fixed_measure());
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"the quick", "brown fox"}));
    EXPECT_EQ(lines[0].width, 90);
    // A word wider than the rectangle stands alone and is not split.
    lines = layout_text("a extraordinarily b", DT_WORDBREAK, 50, fixed_measure());
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"a", "extraordinarily", "b"}));
    // Spaces at a break are dropped; trailing spaces give no empty line.
    lines = layout_text("abcd   efgh   ", DT_WORDBREAK, 60, fixed_measure());
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"abcd", "efgh"}));
}

TEST(TextLayout, LineBreaksUnlessSingleLine) {
    EXPECT_EQ(texts(layout_text("one\r\ntwo\rthree\nfour", 0, 1000, fixed_measure())),
              (std::vector<std::string>{"one", "two", "three", "four"}));
    // CR LF counts as one break, but two CRs count as two and leave an empty line between them.
    EXPECT_EQ(texts(layout_text("a\r\rb", 0, 1000, fixed_measure())), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(layout_text("one\rtwo", DT_SINGLELINE, 1000, fixed_measure()).size(), 1u);
    EXPECT_TRUE(layout_text("", 0, 1000, fixed_measure()).empty());
}

TEST(TextLayout, PrefixesMarkTheUnderlinedLetter) {
    struct Case {
        const char* text;
        UINT format;
        const char* shown;
        int underline;
    };
    // The underline index counts in the shown text, after the ampersand is removed, and -1 means
    // no mark. "Sa&ve as" gives 2, the v. A final ampersand has no letter to mark and stays
    // visible.
    const Case cases[] = {
        {"&File", 0, "File", 0},
        {"Sa&ve as", 0, "Save as", 2},
        {"Fish && Chips", 0, "Fish & Chips", -1},
        {"&File", DT_NOPREFIX, "&File", -1},
        {"end&", 0, "end&", -1},
    };
    for (const Case& c : cases) {
        auto lines = layout_text(c.text, c.format, 1000, fixed_measure());
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_EQ(lines[0].text, c.shown) << c.text;
        EXPECT_EQ(lines[0].underline_index, c.underline) << c.text;
        EXPECT_EQ(lines[0].width, 10 * static_cast<int>(lines[0].text.size())) << c.text;
    }
    // The mark follows its letter onto a wrapped line.
    auto lines = layout_text("open the &door", DT_WORDBREAK, 80, fixed_measure());
    // "open the" is exactly 80 wide and still fits. The index is relative to its own line, so the
    // d of "door" is 0.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, "door");
    EXPECT_EQ(lines[0].underline_index, -1);
    EXPECT_EQ(lines[1].underline_index, 0);
}

TEST(TextLayout, TabsExpandToStopsOnlyWhenAsked) {
    TextMeasure tabs = fixed_measure(true);
    EXPECT_EQ(tabs.width("a\tb"), 50);     // 'a' to 10, tab to 40, 'b' to 50
    EXPECT_EQ(tabs.width("abcd\tb"), 90);  // exactly on a stop moves to the next
    EXPECT_EQ(fixed_measure(false).width("a\tb"), 30);
}

} // namespace
