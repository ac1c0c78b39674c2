#include <gtest/gtest.h>

#include "gdi_fixture.h"
#include "winsys/gdi/painter.h"
#include "winsys/kernel/resources/resource_image.h"

using ordano::testing::GdiFixture;
using winsys::gdi::Box;
using winsys::gdi::Region;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class Drawing : public GdiFixture {};

TEST_F(Drawing, DrawsOnlyInsideTheClipThroughTheOrigin) {
    paint_noise();
    auto before = snapshot();
    // A window at (20, 10) of which two separate strips are visible.
    Region clip(Box{20, 10, 60, 20});
    clip.unite(Box{20, 40, 60, 50});
    HDC dc = window_dc(POINT{20, 10}, clip);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT everything{-100, -100, 300, 300};
    ASSERT_EQ(FillRect(dc, &everything, red), 1);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            bool inside = clip.contains(x, y);
            ASSERT_EQ(colour(x, y) == kRed, inside) << x << "," << y;
            if (!inside) {
                ASSERT_EQ(pixel(x, y), before[static_cast<std::size_t>(y * kWidth + x)]);
            }
        }
    // Logical (0, 0) is the window origin.
    EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
    EXPECT_EQ(GetPixel(dc, 0, 15), CLR_INVALID); // between the strips
    EXPECT_EQ(SetPixel(dc, -1, 0, kWhite), CLR_INVALID);
    // The window layer moves the clip while the DC is out.
    ASSERT_TRUE(graphics.set_dc_clip(dc, Region(Box{100, 100, 110, 110})));
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_TRUE(graphics.release_dc(dc));
    EXPECT_FALSE(graphics.release_dc(dc));
    EXPECT_EQ(FillRect(dc, &everything, red), 0); // a released DC draws nothing
    DeleteObject(red);
}

TEST_F(Drawing, InversionsAreExactWhenDoneTwice) {
    paint_noise();
    auto original = snapshot();
    HDC dc = whole_screen_dc();
    RECT rect{5, 7, 90, 60};
    InvertRect(dc, &rect);
    EXPECT_NE(snapshot(), original);
    EXPECT_EQ(pixel(5, 7) & 0xFFFFFF, (original[7 * kWidth + 5] ^ 0xFFFFFF) & 0xFFFFFF);
    InvertRect(dc, &rect);
    EXPECT_EQ(snapshot(), original);

    // A focus frame: a rectangle XOR the rectangle inflated by 2, twice.
    for (int pass = 0; pass < 2; ++pass) {
        RECT outer{30, 30, 80, 70};
        RECT inner = outer;
        InflateRect(&inner, -2, -2);
        PatBlt(dc, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top, DSTINVERT);
        PatBlt(dc, inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top, DSTINVERT);
        if (pass == 0) {
            EXPECT_NE(pixel(30, 30), original[30 * kWidth + 30]);
            EXPECT_EQ(pixel(40, 40), original[40 * kWidth + 40]); // inside the frame, inverted twice
        }
    }
    EXPECT_EQ(snapshot(), original);

    // PATINVERT with a coloured brush and an XOR pen line come back too.
    HBRUSH brush = CreateSolidBrush(RGB(12, 200, 77));
    SelectObject(dc, brush);
    PatBlt(dc, 0, 0, 50, 50, PATINVERT);
    PatBlt(dc, 0, 0, 50, 50, PATINVERT);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(99, 1, 250));
    SelectObject(dc, pen);
    SetROP2(dc, R2_XORPEN);
    for (int pass = 0; pass < 2; ++pass) {
        MoveTo(dc, 3, 3);
        LineTo(dc, 150, 100);
    }
    EXPECT_EQ(snapshot(), original);
    EXPECT_FALSE(PatBlt(dc, 0, 0, 5, 5, 0x00CC0020)); // a copy from a source is not PatBlt's
    graphics.release_dc(dc);
    DeleteObject(brush);
    DeleteObject(pen);
}

TEST_F(Drawing, RectanglesFramesAndLinesHitTheExpectedPixels) {
    HDC dc = whole_screen_dc();
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));

    // Rectangle: a one-pixel pen outline inside [10,40)x[10,30), brush inside.
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(dc, red);
    ASSERT_TRUE(Rectangle(dc, 10, 10, 40, 30));
    EXPECT_EQ(colour(10, 10), kBlack);
    EXPECT_EQ(colour(39, 29), kBlack);
    EXPECT_EQ(colour(40, 29), kWhite);
    EXPECT_EQ(colour(39, 30), kWhite);
    EXPECT_EQ(colour(11, 11), kRed);
    EXPECT_EQ(count(kRed, {0, 0, kWidth, kHeight}), 28 * 18);
    EXPECT_EQ(count(kBlack, {0, 0, kWidth, kHeight}), 30 * 20 - 28 * 18);

    // FrameRect: one brush-wide ring; FillRect stops before right and bottom.
    RECT frame{50, 10, 60, 20};
    FrameRect(dc, &frame, (HBRUSH)GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(count(kBlack, {50, 10, 60, 20}), 10 * 10 - 8 * 8);
    EXPECT_EQ(colour(55, 15), kWhite);

    // LineTo leaves out its end point and moves the position there.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveTo(dc, 70, 5);
    LineTo(dc, 80, 5);
    EXPECT_EQ(count(kBlack, {70, 5, 81, 6}), 10);
    EXPECT_EQ(colour(80, 5), kWhite);
    DWORD previous = MoveTo(dc, 0, 0);
    EXPECT_EQ(LOWORD(previous), 80);
    EXPECT_EQ(HIWORD(previous), 5);
    // A diagonal steps one pixel per row.
    MoveTo(dc, 100, 40);
    LineTo(dc, 110, 50);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(colour(100 + i, 40 + i), kBlack);

    // A system-colour brush follows the colour table.
    RECT spot{120, 60, 130, 70};
    FillRect(dc, &spot, (HBRUSH)(COLOR_ACTIVECAPTION + 1));
    EXPECT_EQ(colour(125, 65), GetSysColor(COLOR_ACTIVECAPTION));

    // NULL_BRUSH leaves the inside alone; NULL_PEN draws no outline.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 10, 60, 30, 80);
    EXPECT_EQ(colour(20, 70), kWhite);
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, red);
    Rectangle(dc, 40, 60, 50, 70);
    EXPECT_EQ(count(kRed, {40, 60, 50, 70}), 9 * 9);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    graphics.release_dc(dc);
    DeleteObject(red);
}

TEST_F(Drawing, EllipseStaysInsideItsBoxAndIsSymmetric) {
    HDC dc = whole_screen_dc();
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(dc, red);
    Ellipse(dc, 20, 20, 60, 50);
    Box ink = ink_bounds(kWhite);
    EXPECT_EQ(ink, (Box{20, 20, 60, 50}));
    EXPECT_EQ(colour(40, 35), kRed);   // centre
    EXPECT_EQ(colour(20, 20), kWhite); // corner outside the curve
    for (int y = 20; y < 50; ++y)
        for (int x = 20; x < 40; ++x) ASSERT_EQ(colour(x, y), colour(20 + 59 - x, y)) << x << "," << y;
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    graphics.release_dc(dc);
    DeleteObject(red);
}

TEST_F(Drawing, IconsShowTransparencyAndInvertTheScreen) {
    winsys::resources::IndexedImage indexed;
    indexed.width = 4;
    indexed.height = 1;
    indexed.pixels = {0, 15, winsys::resources::kPixelTransparent, winsys::resources::kPixelInvert};
    auto image = winsys::resources::to_icon_image(indexed);
    paint_noise();
    auto before = snapshot();
    HDC dc = window_dc(POINT{10, 10}, Region(Box{0, 0, kWidth, kHeight}));
    {
        winsys::gdi::Painter painter(graphics, *graphics.dc(dc));
        painter.icon(5, 5, image);
    }
    auto old = [&](int x, int y) { return before[static_cast<std::size_t>(y * kWidth + x)]; };
    EXPECT_EQ(colour(15, 15), kBlack);
    EXPECT_EQ(colour(16, 15), kWhite);
    EXPECT_EQ(pixel(17, 15), old(17, 15));
    EXPECT_EQ(pixel(18, 15) & 0xFFFFFF, (old(18, 15) ^ 0xFFFFFF) & 0xFFFFFF);
    EXPECT_EQ(graphics.framebuffer().take_dirty(), (Box{15, 15, 19, 16}));
    // A handle that is no icon draws nothing (no module table here either).
    EXPECT_FALSE(DrawIcon(dc, 0, 0, 0x1234));
    graphics.release_dc(dc);
}

TEST_F(Drawing, ScrollingMovesPixelsWithinTheClip) {
    auto& fb = graphics.framebuffer();
    paint_noise();
    auto before = snapshot();
    auto old = [&](int x, int y) { return before[static_cast<std::size_t>(y * kWidth + x)]; };
    // Scroll a 40x40 area up by 10 inside itself: rows move, overlapping.
    graphics.scroll_pixels(Box{10, 10, 50, 50}, 0, -10, Region(Box{10, 10, 50, 50}));
    EXPECT_EQ(fb.at(20, 10), old(20, 20));
    EXPECT_EQ(fb.at(49, 39), old(49, 49));
    EXPECT_EQ(fb.at(20, 45), old(20, 45)); // the uncovered strip is left for the window to repaint
    EXPECT_EQ(fb.at(20, 9), old(20, 9));    // outside the clip
    // Down and right, overlapping the other way.
    paint_noise();
    before = snapshot();
    graphics.scroll_pixels(Box{10, 10, 50, 50}, 5, 5, Region(Box{0, 0, kWidth, kHeight}));
    EXPECT_EQ(fb.at(15, 15), old(10, 10));
    EXPECT_EQ(fb.at(54, 54), old(49, 49));
}

} // namespace
