// The title rule where the shipped texts never reach its limits: a longer
// first part (a translation) cuts the user's name at 64 characters, the
// language's tail never pushes past them, and the view suffix stops at 104.
#include <gtest/gtest.h>

#include <string>

#include "desktop/core/commands/title_rule.h"

namespace ordano::desktop {
namespace {

// The prefix is served first, then the user's name, then the tail, each getting what is left of
// 64. After 50 letters of prefix the name keeps 14 of its 24 and the tail "!" finds no room; after
// "abc" 11 places remain, so the tail ends at "0123456789a". A prefix of 70 is itself cut.
TEST(TitleRule, TheDesktopsOwnPartStaysWithin64) {
    const std::string prefix(50, 'p');
    struct Case {
        std::string prefix, user, tail, expected;
    } cases[] = {
        {"Ordano Desktop of: ", "demo", "", "Ordano Desktop of: demo"},
        {prefix, "abcdefghijklmnopqrstuvwx", "", prefix + "abcdefghijklmn"},
        {prefix, "abcdefghijklmnopqrstuvwx", "!", prefix + "abcdefghijklmn"},
        {prefix, "abc", "0123456789abcdef", prefix + "abc" + "0123456789a"},
        {std::string(70, 'p'), "demo", "", std::string(64, 'p')},
    };
    for (const Case& c : cases) {
        const std::string title = desktop_title(c.prefix, c.user, c.tail);
        EXPECT_EQ(title, c.expected) << c.prefix << "|" << c.user << "|" << c.tail;
        EXPECT_LE(title.size(), kDesktopTitleLimit);
    }
}

TEST(TitleRule, KindsAndViewSuffixesStopAt104) {
    EXPECT_EQ(kind_title("Letters", "Section"), "Letters [Section]");
    EXPECT_EQ(kind_title("Letters", ""), "Letters []");
    EXPECT_EQ(with_view_suffix("Letters [Section]", "View All+DOS"), "Letters [Section] (View All+DOS)");
    EXPECT_EQ(with_view_suffix("Office archive", ""), "Office archive");
    // The brackets and the space before them add 3: 60 + 40 + 3 = 103. One place is left of 104,
    // and the suffix fills it with its leading space.
    const std::string long_base = kind_title(std::string(60, 'n'), std::string(40, 'k'));
    EXPECT_EQ(long_base.size(), 103u);
    EXPECT_EQ(with_view_suffix(long_base, "View Partial"), long_base + " ");
    EXPECT_EQ(kind_title(std::string(110, 'n'), "k"), std::string(104, 'n'));
}

// A selection makes the view partial even in list mode 'a', and so does a pattern in mode 'd'.
// Without either, 'a' and 'c' have kinds of their own, while 'd' and an unset mode of 0 both give
// all.
TEST(TitleRule, APartialViewIsOneWithAnySelectionAndOtherwiseTheListModeNamesIt) {
    struct Case {
        char list_mode;
        const char* pattern;
        bool selection;
        ViewKind expected;
    } cases[] = {
        {'d', "", false, ViewKind::all},          {'a', "", false, ViewKind::all_with_dos},
        {'c', "", false, ViewKind::partial},      {'d', "Let*", false, ViewKind::partial},
        {'a', "", true, ViewKind::partial},       {0, "", false, ViewKind::all},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view_kind(c.list_mode, c.pattern, c.selection), c.expected) << c.list_mode << c.pattern << c.selection;
}

} // namespace
} // namespace ordano::desktop
