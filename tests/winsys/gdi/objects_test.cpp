/*
 * Exercises GDI objects, the drawing state of device contexts and the rectangle helpers through
 * the Win16 calls. The fixture sets up the graphics in a task context before each test, and the
 * calls work on that. Objects are created, selected into a DC and deleted, and the tests follow
 * who still holds them: a DC's current or saved state blocks deletion until it lets go or the DC
 * is released.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "gdi_fixture.h"

using ordano::testing::GdiFixture;
using winsys::gdi::Box;
using winsys::gdi::Region;

namespace {

class Objects : public GdiFixture {};

// EqualRect takes pointers; this wrapper lets a test compare with a temporary rectangle.
bool same(const RECT& a, RECT b) { return EqualRect(&a, &b) == TRUE; }

TEST_F(Objects, StockObjectsAreDistinctPermanentAndOfTheirKind) {
    std::set<HGDIOBJ> seen;
    for (int index : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                      BLACK_PEN, NULL_PEN, OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                      DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT}) {
        HGDIOBJ object = GetStockObject(index);
        ASSERT_NE(object, 0) << index;
        // insert reports false for a handle already in the set, so two stock objects sharing one
        // handle would fail here.
        EXPECT_TRUE(seen.insert(object).second) << index;
        EXPECT_EQ(GetStockObject(index), object);
        EXPECT_TRUE(DeleteObject(object)); // allowed, and nothing happens
        EXPECT_EQ(GetStockObject(index), object);
        // Without a buffer GetObject returns the size needed, and a positive size shows that the
        // handle still names an object after DeleteObject.
        EXPECT_GT(GetObject(object, 0, nullptr), 0);
    }
    // Number 9 is a gap between NULL_PEN, 8, and OEM_FIXED_FONT, 10.
    EXPECT_EQ(GetStockObject(9), 0);  // no stock object has that number
    EXPECT_EQ(GetStockObject(99), 0);

    LOGBRUSH brush{};
    ASSERT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof brush, &brush), static_cast<int>(sizeof brush));
    EXPECT_EQ(brush.lbStyle, BS_SOLID);
    EXPECT_EQ(brush.lbColor, RGB(192, 192, 192));
    LOGPEN pen{};
    GetObject(GetStockObject(NULL_PEN), sizeof pen, &pen);
    EXPECT_EQ(pen.lopnStyle, PS_NULL);
    LOGFONT font{};
    GetObject(GetStockObject(SYSTEM_FONT), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, "System");
    EXPECT_EQ(font.lfWeight, FW_BOLD);
}

TEST_F(Objects, ASelectedObjectCannotBeDeleted) {
    HDC dc = whole_screen_dc();
    HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(4, 5, 6));
    HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "Helv");
    ASSERT_NE(pen, 0);
    ASSERT_NE(brush, 0);
    ASSERT_NE(font, 0);
    // SelectObject returns the object it replaces, so these three lines also check what a new DC
    // starts with.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    for (HGDIOBJ object : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(font)}) EXPECT_FALSE(DeleteObject(object));

    // Also while only a saved state of the DC holds it.
    SaveDC(dc);
    // The current state now holds the black pen, but the saved one still holds pen. RestoreDC with
    // -1 brings back the latest saved state, and after the next swap nothing holds pen, so it can
    // be deleted.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    EXPECT_FALSE(DeleteObject(pen));
    ASSERT_TRUE(RestoreDC(dc, -1));
    HPEN restored = (HPEN)SelectObject(dc, GetStockObject(BLACK_PEN));
    EXPECT_EQ(restored, pen);
    EXPECT_TRUE(DeleteObject(pen));

    // Releasing the DC lets the rest go; a deleted handle is no object after.
    graphics.release_dc(dc);
    // Brush and font were still selected at release; no swap back to stock objects was needed.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_EQ(GetObject(font, 0, nullptr), 0);
    HDC other = whole_screen_dc();
    EXPECT_EQ(SelectObject(other, font), 0);
    EXPECT_EQ(SelectObject(other, 0x7777), 0);
    EXPECT_EQ(SelectObject(0x7777, GetStockObject(BLACK_PEN)), 0);
    graphics.release_dc(other);
}

TEST_F(Objects, BadArgumentsCreateNothing) {
    EXPECT_EQ(CreatePen(42, 1, 0), 0);
    EXPECT_EQ(CreateHatchBrush(17, 0), 0);
    EXPECT_EQ(CreateFontIndirect(nullptr), 0);
    LOGFONT long_name{};
    // The name fills the whole array. The stored copy is cut to LF_FACESIZE - 1 characters, which
    // leaves room for the terminator.
    std::memset(long_name.lfFaceName, 'x', sizeof long_name.lfFaceName); // no terminator
    HFONT font = CreateFontIndirect(&long_name);
    LOGFONT back{};
    GetObject(font, sizeof back, &back);
    EXPECT_EQ(std::strlen(back.lfFaceName), static_cast<std::size_t>(LF_FACESIZE - 1));
    DeleteObject(font);
}

TEST_F(Objects, DrawingStateStartsFreshInEveryDcAndSavesAndRestores) {
    HDC dc = window_dc(POINT{3, 4}, Region(Box{0, 0, 50, 50}));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    // The origin comes back packed, x = 3 in the low word and y = 4 in the high word.
    EXPECT_EQ(GetDCOrg(dc), static_cast<DWORD>(MAKELONG(3, 4)));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, 7), 0); // not a mode; unchanged
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(SetTextColor(dc, RGB(9, 9, 9)), RGB(0, 0, 0));
    int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    SetTextColor(dc, RGB(1, 1, 1));
    SetROP2(dc, R2_NOT);
    EXPECT_EQ(SaveDC(dc), 2);
    // Going back to level 1 also drops level 2, so the text colour is the one set before the first
    // save and no level is left to restore.
    EXPECT_TRUE(RestoreDC(dc, level)); // back two levels at once
    EXPECT_EQ(GetTextColor(dc), RGB(9, 9, 9));
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_FALSE(RestoreDC(dc, 1)); // nothing saved any more
    RECT clip{};
    EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
    // The clip box is in logical coordinates: the screen clip runs from 0 to 50, so with the
    // origin at (3, 4) the left edge is 0 - 3 = -3 and the bottom is 50 - 4 = 46.
    EXPECT_EQ(clip.left, -3);
    EXPECT_EQ(clip.bottom, 46);
    graphics.release_dc(dc);

    // The old DC was released with a transparent background mode and a changed text colour; none
    // of that may carry over to a new one.
    HDC fresh = window_dc(POINT{0, 0}, Region(Box{0, 0, 10, 10}));
    EXPECT_EQ(GetBkMode(fresh), OPAQUE);
    EXPECT_EQ(GetTextColor(fresh), RGB(0, 0, 0));
    graphics.release_dc(fresh);
    EXPECT_EQ(GetBkMode(fresh), 0);
}

TEST_F(Objects, RectangleHelpers) {
    RECT a;
    SetRect(&a, 0, 0, 10, 10);
    RECT b{5, 5, 20, 20};
    RECT out;
    EXPECT_TRUE(IntersectRect(&out, &a, &b));
    EXPECT_TRUE(same(out, RECT{5, 5, 10, 10}));
    RECT far_away{30, 30, 40, 40};
    EXPECT_FALSE(IntersectRect(&out, &a, &far_away));
    // When nothing overlaps, the output is set to an empty rectangle and does not keep its earlier
    // value.
    EXPECT_TRUE(IsRectEmpty(&out));
    EXPECT_TRUE(UnionRect(&out, &a, &b));
    EXPECT_TRUE(same(out, RECT{0, 0, 20, 20}));
    RECT empty{};
    EXPECT_TRUE(UnionRect(&out, &empty, &b)); // an empty one is ignored
    EXPECT_TRUE(EqualRect(&out, &b));
    EXPECT_TRUE(PtInRect(&a, POINT{0, 0}));
    EXPECT_FALSE(PtInRect(&a, POINT{10, 5})); // right edge is outside
    InflateRect(&a, 2, 3);
    // Inflating moves each edge outwards, so the width grows by 4 and the height by 6. The offset
    // then shifts the result back to (0, 0), with size 14 by 16.
    EXPECT_TRUE(same(a, RECT{-2, -3, 12, 13}));
    OffsetRect(&a, 2, 3);
    EXPECT_TRUE(same(a, RECT{0, 0, 14, 16}));
    CopyRect(&b, &a);
    EXPECT_TRUE(EqualRect(&a, &b));
    SetRectEmpty(&b);
    EXPECT_TRUE(IsRectEmpty(&b));
}

} // namespace
