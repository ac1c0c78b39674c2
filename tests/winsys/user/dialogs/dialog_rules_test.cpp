// Dialog units and the order the keyboard moves through controls in.
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/user/dialogs/dialog_navigation.h"
#include "winsys/user/dialogs/dialog_units.h"

#include <gtest/gtest.h>

#include <vector>

namespace winsys::user::dialogs {
namespace {

TEST(DialogUnits, QuartersOfTheWidthAndEighthsOfTheHeightRounded) {
    struct Case {
        RECT units;
        BaseUnits base;
        RECT pixels;
    };
    const Case cases[] = {
        {{0, 0, 4, 8}, {8, 16}, {0, 0, 8, 16}},
        {{10, 10, 200, 140}, {7, 13}, {18, 16, 350, 228}}, // 17.5 -> 18, 16.25 -> 16, 227.5 -> 228
        {{1, 1, 3, 3}, {6, 12}, {2, 2, 5, 5}},             // 1.5 -> 2, 4.5 -> 5
        {{-2, -4, 0, 0}, {6, 12}, {-3, -6, 0, 0}},         // rounds away from zero
    };
    for (const Case& c : cases) {
        const RECT r = map_dialog_rect(c.units, c.base);
        EXPECT_EQ(r.left, c.pixels.left);
        EXPECT_EQ(r.top, c.pixels.top);
        EXPECT_EQ(r.right, c.pixels.right);
        EXPECT_EQ(r.bottom, c.pixels.bottom);
    }
    EXPECT_EQ(font_height_for_points(8), -11);
    EXPECT_EQ(font_height_for_points(10), -13);
}

// label, edit, check, [radio, radio, radio(disabled)], [list], [ok, cancel(hidden)]
std::vector<NavItem> sample() {
    return {
        {WS_GROUP, true, true},
        {WS_TABSTOP, true, true},
        {WS_TABSTOP, true, true},
        {WS_GROUP | WS_TABSTOP, true, true},
        {0, true, true},
        {0, true, false},
        {WS_GROUP | WS_TABSTOP, true, true},
        {WS_GROUP | WS_TABSTOP, true, true},
        {WS_TABSTOP, false, true},
    };
}

TEST(DialogNavigation, TabGoesRoundTheEnabledVisibleTabStops) {
    const auto items = sample();
    struct Case {
        std::optional<std::size_t> from;
        bool previous;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {std::nullopt, false, 1}, {std::nullopt, true, 7}, {1, false, 2}, {2, false, 3}, {3, false, 6},
        {7, false, 1}, // the hidden Cancel is skipped and the order goes round
        {1, true, 7},  {4, false, 6}, // from a control without a tab stop
    };
    for (const Case& c : cases) EXPECT_EQ(next_tab_item(items, c.from, c.previous), c.expected);

    std::vector<NavItem> none{{0, true, true}, {WS_TABSTOP, true, false}};
    EXPECT_EQ(next_tab_item(none, std::nullopt, false), std::nullopt);
    EXPECT_EQ(next_tab_item({}, std::nullopt, false), std::nullopt);
}

TEST(DialogNavigation, ArrowsStayWithinTheGroupAndSkipDisabledControls) {
    const auto items = sample();
    EXPECT_EQ(next_group_item(items, 3, false), 4u);
    EXPECT_EQ(next_group_item(items, 4, false), 3u); // the disabled third radio is skipped, round to the first
    EXPECT_EQ(next_group_item(items, 3, true), 4u);
    EXPECT_EQ(next_group_item(items, 6, false), 6u); // a group of one
    EXPECT_EQ(next_group_item(items, 1, false), 2u); // the first group starts at the first control
    EXPECT_EQ(next_group_item(items, 7, false), 7u); // Cancel is hidden
    EXPECT_EQ(next_group_item(items, 42, false), std::nullopt);
}

TEST(DialogNavigation, MnemonicsFollowTheFirstSingleAmpersand) {
    struct Case {
        const char* text;
        char key;
        bool expected;
    };
    const Case cases[] = {
        {"&Open", 'o', true}, {"&Open", 'O', true}, {"Save &As", 'a', true}, {"Save &As", 's', false},
        {"Fish && &Chips", 'c', true}, {"Fish && Chips", 'c', false}, {"R&&D", 'd', false}, {"End&", 'd', false},
        {"", 'x', false}, {"\xE4&\xC4rger", '\xE4', true}, // accented letters fold too
    };
    for (const Case& c : cases) EXPECT_EQ(has_mnemonic(c.text, c.key), c.expected) << c.text << " " << c.key;
}

} // namespace
} // namespace winsys::user::dialogs
