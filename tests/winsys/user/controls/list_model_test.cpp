/*
 * Checks a list's item model without a window: sorted and plain insertion, searching, and single,
 * multiple and extended selection. Each test builds its own ListModel, fills it through add, then
 * drives it with clicks, key moves or direct calls and reads back texts, current item, caret or
 * selected indices. The steps within a test build on one another, so changing one changes the
 * indices expected later.
 */
#include "winsys/user/controls/list_model.h"

#include <gtest/gtest.h>

namespace winsys::user::controls {
namespace {

std::vector<std::string> texts(const ListModel& m) {
    std::vector<std::string> out;
    for (int i = 0; i < m.count(); ++i) out.push_back(m.text(i));
    return out;
}

TEST(ListModel, SortedAddIgnoresCaseAndKeepsArrivalOrderOfEquals) {
    ListModel m(true, SelectionMode::single);
    for (const char* s : {"beta", "Alpha", "\xC4pfel", "alpha", "apfel", "Zulu", "10"}) m.add(s);
    // \xC4pfel came in before apfel and still sorts after it, so the two are not equals; Alpha and
    // alpha are, and stay in arrival order.
    EXPECT_EQ(texts(m), (std::vector<std::string>{"10", "Alpha", "alpha", "apfel", "\xC4pfel", "beta", "Zulu"}));
    EXPECT_EQ(m.add("ALPHA"), 3) << "after the equal ones";
}

TEST(ListModel, InsertDeleteKeepSelectionOnItsItem) {
    ListModel m(false, SelectionMode::single);
    for (const char* s : {"a", "b", "c"}) m.add(s);
    ASSERT_TRUE(m.set_current(1));
    // The selection follows b, not the index: 1 becomes 2 after the insertion before it and 1
    // again after the removal.
    m.insert(0, "z");
    EXPECT_EQ(m.current(), 2);
    EXPECT_EQ(m.text(m.current()), "b");
    m.remove(0);
    EXPECT_EQ(m.current(), 1);
    m.remove(1);
    EXPECT_EQ(m.current(), ListModel::kNone) << "the selected item is gone";
    // Two items, a and c, are left, so 5, 7 and 9 are out of range and are refused; kNone is
    // accepted as a way to select nothing.
    EXPECT_EQ(m.insert(5, "x"), ListModel::kNone);
    EXPECT_FALSE(m.remove(7));
    EXPECT_FALSE(m.set_current(9));
    EXPECT_TRUE(m.set_current(ListModel::kNone));
}

TEST(ListModel, FindPrefixAndExactGoRoundFromAfter) {
    ListModel m(false, SelectionMode::single);
    for (const char* s : {"Report", "readme", "rep", "Other"}) m.add(s);
    EXPECT_EQ(m.find_prefix("re", -1), 0);
    EXPECT_EQ(m.find_prefix("RE", 0), 1);
    // The search starts at index 3, Other, and goes on from 0, where Report matches before rep
    // itself is reached again.
    EXPECT_EQ(m.find_prefix("rep", 2), 0) << "wraps to the start";
    EXPECT_EQ(m.find_prefix("x", -1), ListModel::kNone);
    EXPECT_EQ(m.find_exact("REP", -1), 2);
    EXPECT_EQ(m.find_exact("re", -1), ListModel::kNone);
    EXPECT_EQ(m.find_prefix("", 1), 2) << "an empty prefix matches the next item";
}

TEST(ListModel, ExtendedSelectionByShiftAndCtrlClicks) {
    ListModel m(false, SelectionMode::extended);
    for (int i = 0; i < 8; ++i) m.add(std::to_string(i));
    struct Click {
        int index;
        bool shift, control;
        std::vector<int> selected;
    };
    const Click clicks[] = {
        {2, false, false, {2}},
        {5, true, false, {2, 3, 4, 5}},    // range from the anchor
        {3, true, false, {2, 3}},          // shrinks: the anchor stays at 2
        {6, false, true, {2, 3, 6}},       // Ctrl adds one, anchors there
        {7, true, true, {2, 3, 6, 7}},     // Ctrl+Shift adds a range
        {3, false, true, {2, 6, 7}},       // Ctrl toggles off
        {0, false, false, {0}},            // a plain click starts again
    };
    // The rows are one session on one model: each result depends on the anchor and selection left
    // by the row before.
    for (const Click& c : clicks) {
        m.click(c.index, c.shift, c.control);
        EXPECT_EQ(m.selected_items(), c.selected) << "click " << c.index;
        EXPECT_EQ(m.caret(), c.index);
    }
}

TEST(ListModel, MultipleSelectionTogglesAndKeysMoveOnlyTheCaret) {
    ListModel m(false, SelectionMode::multiple);
    for (int i = 0; i < 4; ++i) m.add(std::to_string(i));
    m.click(1, false, false);
    m.click(3, false, false);
    EXPECT_EQ(m.selected_items(), (std::vector<int>{1, 3}));
    m.click(1, false, false);
    EXPECT_EQ(m.selected_items(), (std::vector<int>{3}));
    EXPECT_FALSE(m.key_move(0, false, false));
    EXPECT_EQ(m.caret(), 0);
    EXPECT_TRUE(m.toggle_caret());
    EXPECT_EQ(m.selected_count(), 2);
    EXPECT_FALSE(m.set_current(1)) << "a single selection call on a multiple list";
    EXPECT_TRUE(m.set_selected(-1, true));
    EXPECT_EQ(m.selected_count(), 4);
    // The ends may come in either order: 3 to 1 clears 1, 2 and 3 and leaves 0.
    EXPECT_TRUE(m.select_range(3, 1, false));
    EXPECT_EQ(m.selected_items(), (std::vector<int>{0}));
}

TEST(ListModel, SingleSelectionKeysSelect) {
    ListModel m(false, SelectionMode::single);
    for (int i = 0; i < 3; ++i) m.add(std::to_string(i));
    EXPECT_TRUE(m.key_move(1, false, false));
    EXPECT_EQ(m.current(), 1);
    EXPECT_TRUE(m.key_move(9, false, false)) << "clamped to the last";
    EXPECT_EQ(m.current(), 2);
    EXPECT_FALSE(m.key_move(2, false, false)) << "no change, no notification";
    EXPECT_FALSE(m.set_selected(0, true));
}

} // namespace
} // namespace winsys::user::controls
