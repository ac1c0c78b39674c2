#include "winsys/user/nonclient/scroll_bar_layout.h"

#include <gtest/gtest.h>

namespace winsys::user::nonclient {
namespace {

ScrollState range(int min, int max, int pos) {
    ScrollState s;
    s.min = static_cast<INT>(min);
    s.max = static_cast<INT>(max);
    s.pos = static_cast<INT>(pos);
    s.shown = true;
    return s;
}

TEST(ScrollBarLayout, ThumbRunsTheTrackAndPointsFindTheirParts) {
    const RECT bar{0, 0, 16, 116}; // 84 pixels between the arrows, 68 of travel for a 16-pixel thumb
    const auto s = range(0, 68, 34);
    const auto l = layout_vertical_bar(bar, s, s.pos);
    EXPECT_EQ(l.up_arrow.bottom, 16);
    EXPECT_EQ(l.down_arrow.top, 100);
    EXPECT_EQ(l.thumb.top, 16 + 34);
    EXPECT_EQ(l.thumb.bottom, 16 + 34 + 16);
    EXPECT_EQ(part_at(l, POINT{5, 3}), ScrollPart::up_arrow);
    EXPECT_EQ(part_at(l, POINT{5, 20}), ScrollPart::page_up);
    EXPECT_EQ(part_at(l, POINT{5, 60}), ScrollPart::thumb);
    EXPECT_EQ(part_at(l, POINT{5, 90}), ScrollPart::page_down);
    EXPECT_EQ(part_at(l, POINT{5, 110}), ScrollPart::down_arrow);
    EXPECT_EQ(part_at(l, POINT{20, 60}), ScrollPart::none);
    // Dragging the thumb: positions round to the nearest and stay in the range.
    EXPECT_EQ(position_for_thumb_top(l, s, 16 + 10), 10);
    EXPECT_EQ(position_for_thumb_top(l, s, -500), 0);
    EXPECT_EQ(position_for_thumb_top(l, s, 5000), 68);
}

TEST(ScrollBarLayout, ReversedRangesAndBarsTooShortForAThumb) {
    // A range given high to low works as the same range.
    const auto reversed = range(100, 0, 100);
    const auto l = layout_vertical_bar(RECT{0, 0, 16, 116}, reversed, reversed.pos);
    EXPECT_EQ(l.thumb.top, 16 + 68);
    // Shorter than two arrows: the arrows share the bar and there is no thumb.
    const auto tiny = layout_vertical_bar(RECT{0, 0, 16, 20}, range(0, 10, 5), 5);
    EXPECT_EQ(tiny.up_arrow.bottom, 10);
    EXPECT_EQ(tiny.down_arrow.top, 10);
    EXPECT_TRUE(is_empty(tiny.thumb));
    EXPECT_EQ(part_at(tiny, POINT{5, 15}), ScrollPart::down_arrow);
    // An empty range has no thumb either.
    EXPECT_TRUE(is_empty(layout_vertical_bar(RECT{0, 0, 16, 116}, range(3, 3, 3), 3).thumb));
}

TEST(ScrollBarLayout, AHorizontalBarIsTheVerticalOneOnItsSide) {
    const RECT bar{10, 50, 126, 66}; // 84 pixels between the arrows, as above
    const auto s = range(0, 68, 34);
    const auto l = layout_horizontal_bar(bar, s, s.pos);
    EXPECT_EQ(l.up_arrow.right, 26);
    EXPECT_EQ(l.down_arrow.left, 110);
    EXPECT_EQ(l.thumb.left, 26 + 34);
    EXPECT_EQ(l.thumb.right, 26 + 34 + 16);
    EXPECT_EQ(l.thumb.top, 50);
    EXPECT_EQ(l.thumb.bottom, 66);
    EXPECT_EQ(thumb_start(l), 60);
    const struct {
        POINT p;
        ScrollPart part;
    } cases[] = {
        {{12, 55}, ScrollPart::up_arrow},  {{30, 55}, ScrollPart::page_up},     {{70, 60}, ScrollPart::thumb},
        {{100, 55}, ScrollPart::page_down}, {{120, 55}, ScrollPart::down_arrow}, {{70, 70}, ScrollPart::none},
        {{5, 55}, ScrollPart::none},
    };
    for (const auto& c : cases) EXPECT_EQ(part_at(l, c.p), c.part) << c.p.x << "," << c.p.y;
    EXPECT_EQ(along(l, POINT{70, 3}), 70);
    EXPECT_EQ(position_for_thumb_start(l, s, 26 + 10), 10);
    EXPECT_EQ(position_for_thumb_start(l, s, -500), 0);
    EXPECT_EQ(position_for_thumb_start(l, s, 5000), 68);
}

} // namespace
} // namespace winsys::user::nonclient
