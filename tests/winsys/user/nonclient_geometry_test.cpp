// The frame geometry the painter and the hit tests share, and rectangle lists.
#include "winsys/user/message_constants.h"
#include "winsys/user/nonclient_geometry.h"
#include "winsys/user/window_constants.h"

#include <gtest/gtest.h>

namespace winsys::user {
namespace {

// Each row gives a frame shape and the client area left of a 200 by 100 window. After the style,
// the shape's flags are menu, vertical bar, horizontal bar and minimized.
TEST(FrameGeometry, ClientRectangleFollowsTheStyles) {
    struct Case {
        const char* what;
        FrameShape shape;
        RECT client; // of a window at (0, 0, 200, 100)
    };
    // The expected numbers rest on the default metrics: border 1, sizing or dialog frame 4,
    // caption 20, menu bar 18, scroll bar 16. So the menu row starts at 4 + 20 + 18 = 42 and the
    // vertical bar row ends at 200 - 4 - 16 = 180. Changing a default means reworking the table.
    const FrameMetrics m;
    const Case cases[] = {
        {"bare popup", {WS_POPUP}, {0, 0, 200, 100}},
        {"bordered child", {WS_CHILD | WS_BORDER}, {1, 1, 199, 99}},
        {"dialog frame", {WS_POPUP | WS_DLGFRAME}, {4, 4, 196, 96}},
        {"caption", {WS_POPUP | WS_CAPTION}, {1, 21, 199, 99}},
        {"overlapped window", {WS_OVERLAPPEDWINDOW}, {4, 24, 196, 96}},
        {"with menu", {WS_OVERLAPPEDWINDOW, true}, {4, 42, 196, 96}},
        {"child ignores menu", {WS_CHILD | WS_BORDER, true}, {1, 1, 199, 99}},
        {"vertical bar", {WS_OVERLAPPEDWINDOW, false, true}, {4, 24, 180, 96}},
        {"minimized", {WS_OVERLAPPEDWINDOW, true, true, false, true}, {0, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        RECT got = client_from_window(RECT{0, 0, 200, 100}, c.shape, m);
        EXPECT_TRUE(same_rect(got, c.client))
            << c.what << ": " << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    }
    // Too small for its frame: an empty client area, never inverted.
    RECT tiny = client_from_window(RECT{0, 0, 5, 5}, FrameShape{WS_OVERLAPPEDWINDOW}, m);
    EXPECT_TRUE(is_empty(tiny));
    // An empty rectangle could still have its right edge left of its left edge, so the order is
    // checked separately.
    EXPECT_GE(tiny.right, tiny.left);
}

TEST(FrameGeometry, HitTestsNameEachPartOfTheFrame) {
    const FrameMetrics m;
    const RECT w{0, 0, 200, 100};
    const FrameShape shape{WS_OVERLAPPEDWINDOW | WS_VSCROLL, true, true};
    struct Case {
        POINT p;
        LRESULT hit;
    };
    // With a menu and a vertical bar, the caption covers rows 4 to 23, the menu 24 to 41, and the
    // bar columns 180 to 195. The edge and corner points lie within the 4-pixel frame.
    const Case cases[] = {
        {{100, 60}, HTCLIENT},   {{100, 10}, HTCAPTION},  {{8, 10}, HTSYSMENU},     {{190, 10}, HTMAXBUTTON},
        {{170, 10}, HTMINBUTTON}, {{100, 30}, HTMENU},     {{185, 60}, HTVSCROLL},   {{1, 60}, HTLEFT},
        {{198, 60}, HTRIGHT},    {{100, 1}, HTTOP},       {{100, 98}, HTBOTTOM},    {{1, 1}, HTTOPLEFT},
        {{198, 98}, HTBOTTOMRIGHT}, {{250, 50}, HTNOWHERE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hit_test(w, shape, m, c.p), c.hit) << c.p.x << "," << c.p.y;
    EXPECT_EQ(hit_test(w, FrameShape{WS_OVERLAPPEDWINDOW, false, false, false, true}, m, POINT{5, 5}), HTCAPTION);
    // A thin border cannot be sized, so its left edge answers HTBORDER where the sizing frame
    // above gives HTLEFT.
    EXPECT_EQ(hit_test(w, FrameShape{WS_POPUP | WS_BORDER}, m, POINT{0, 50}), HTBORDER);
}

TEST(FrameGeometry, BothScrollBarsTakeTheirEdgesAndLeaveTheCornerToNeither) {
    const FrameMetrics m;
    const RECT w{0, 0, 200, 100};
    // Frame 4, caption 20: the client area runs 4..180 across and 24..80 down.
    const FrameShape shape{WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, false, true, true};
    EXPECT_TRUE(same_rect(client_from_window(w, shape, m), RECT{4, 24, 180, 80}));
    EXPECT_TRUE(same_rect(hscroll_rect(w, shape, m), RECT{4, 80, 180, 96}));
    EXPECT_TRUE(same_rect(vscroll_rect(w, shape, m), RECT{180, 24, 196, 80}));
    EXPECT_EQ(hit_test(w, shape, m, POINT{100, 88}), HTHSCROLL);
    // The bar's first column and last row: left and top belong to a rectangle, right and bottom do
    // not, so 95 is inside an edge of 96.
    EXPECT_EQ(hit_test(w, shape, m, POINT{4, 95}), HTHSCROLL);
    EXPECT_EQ(hit_test(w, shape, m, POINT{188, 60}), HTVSCROLL);
    // The square from (180, 80) to (196, 96), where the bars would meet, counts as border.
    EXPECT_EQ(hit_test(w, shape, m, POINT{188, 88}), HTBORDER);
    EXPECT_TRUE(is_empty(hscroll_rect(w, FrameShape{WS_OVERLAPPEDWINDOW, false, true}, m)));
}

TEST(RectLists, SubtractingLeavesDisjointBandsCoveringTheRest) {
    RectList left = subtract(RECT{0, 0, 100, 100}, RECT{25, 25, 75, 75});
    int area = 0;
    for (const RECT& r : left) {
        area += width(r) * height(r);
        // Pieces that miss the hole and each other, with a total area of 10000 - 2500 = 7500,
        // cover what is left exactly once.
        EXPECT_TRUE(is_empty(intersection(r, RECT{25, 25, 75, 75})));
        for (const RECT& other : left) {
            // Compares addresses, not values, so a rectangle listed twice would still be caught as
            // overlapping.
            if (&other == &r) continue;
            EXPECT_TRUE(is_empty(intersection(r, other)));
        }
    }
    EXPECT_EQ(area, 100 * 100 - 50 * 50);
    EXPECT_TRUE(subtract(RECT{0, 0, 10, 10}, RECT{-5, -5, 20, 20}).empty());
    EXPECT_EQ(subtract(RECT{0, 0, 10, 10}, RECT{20, 20, 30, 30}).size(), 1u);
}

} // namespace
} // namespace winsys::user
