/*
 * Checks the pixel layout of a scroll bar and the way back from pixels to positions and requests.
 * scroll_bar_geometry splits a bar into arrows, track and thumb; the tests hand its result to
 * scroll_position_at for dragging, or to hit_scroll_bar and then scroll_request for a mouse press.
 * The input is plain rectangles and points, with no window behind them.
 */
#include "winsys/user/controls/scroll_bar_geometry.h"

#include "winsys/user/message_constants.h"

#include <gtest/gtest.h>

namespace winsys::user::controls {
namespace {

TEST(ScrollBarGeometry, ThumbFollowsPositionAndDragRoundTrips) {
    const RECT bar{0, 0, 17, 117}; // 17-pixel arrows, 83 pixels of track
    // 66 pixels of room for 51 positions: each has a pixel of its own.
    for (int pos = 0; pos <= 50; ++pos) {
        auto g = scroll_bar_geometry(bar, true, 0, 50, pos, 17);
        ASSERT_LT(g.thumb.top, g.thumb.bottom);
        EXPECT_EQ(scroll_position_at(g, g.thumb.top - g.track.top), pos) << pos;
    }
    // With 101 positions on 66 pixels some must share one, so here the two ends are checked and
    // not the round trip.
    auto g = scroll_bar_geometry(bar, true, 0, 100, 0, 17);
    EXPECT_EQ(g.thumb.top, 17);
    g = scroll_bar_geometry(bar, true, 0, 100, 100, 17);
    EXPECT_EQ(g.thumb.bottom, 100);
    g = scroll_bar_geometry(bar, true, 0, 100, 500, 17);
    EXPECT_EQ(g.thumb.bottom, 100) << "out of range clamps";
}

TEST(ScrollBarGeometry, HitParts) {
    // Position 15 is halfway from 10 to 20, so the thumb starts at 17 + 33 = 50 and ends at 67,
    // around the point 58.
    auto g = scroll_bar_geometry({0, 0, 117, 17}, false, 10, 20, 15, 17);
    struct Hit {
        POINT p;
        ScrollPart part;
        WPARAM request;
    };
    const Hit hits[] = {
        {{3, 8}, ScrollPart::line_up, SB_LINEUP},
        {{110, 8}, ScrollPart::line_down, SB_LINEDOWN},
        {{20, 8}, ScrollPart::page_up, SB_PAGEUP},
        {{58, 8}, ScrollPart::thumb, SB_THUMBTRACK},
        {{95, 8}, ScrollPart::page_down, SB_PAGEDOWN},
        {{200, 8}, ScrollPart::none, SB_ENDSCROLL},
    };
    for (const Hit& h : hits) {
        EXPECT_EQ(hit_scroll_bar(g, h.p), h.part) << h.p.x;
        EXPECT_EQ(scroll_request(hit_scroll_bar(g, h.p)), h.request);
    }
}

TEST(ScrollBarGeometry, EmptyRangeOrShortBarHasNoThumb) {
    auto g = scroll_bar_geometry({0, 0, 17, 117}, true, 5, 5, 5, 17);
    EXPECT_EQ(hit_scroll_bar(g, {8, 50}), ScrollPart::none);
    g = scroll_bar_geometry({0, 0, 17, 40}, true, 0, 10, 5, 17);
    EXPECT_EQ(g.up_arrow.bottom, 17);
    EXPECT_EQ(g.down_arrow.top, 23);
    EXPECT_EQ(g.thumb.bottom - g.thumb.top, 0) << "6 pixels of track hold no 17-pixel thumb";
    g = scroll_bar_geometry({0, 0, 17, 20}, true, 0, 10, 5, 17);
    EXPECT_EQ(g.up_arrow.bottom, 10) << "the arrows share a short bar";
}

} // namespace
} // namespace winsys::user::controls
