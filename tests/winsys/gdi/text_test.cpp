/*
 * Checks fonts and text output by reading back the pixels that the API calls leave on the screen.
 * The fixture takes a screen context and paints it white; a test then selects a font, measures the
 * text, draws it and compares the bounds of the non-white pixels with the measured extent. An
 * opaque red background makes the whole text cell count as ink. Tests that draw more than once
 * clear the screen in between, since old pixels would widen the bounds.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gdi_fixture.h"
#include "winsys/gdi/font_engine.h"

using ordano::testing::GdiFixture;
using winsys::gdi::Box;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

class Text : public GdiFixture {
  protected:
    Text() {
        dc = whole_screen_dc();
        clear();
    }
    // The stock font is selected first so that no created font is still in use by the context when
    // it is deleted. The context is released last because SelectObject needs it.
    ~Text() override {
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        for (HFONT font : fonts) DeleteObject(font);
        graphics.release_dc(dc);
    }
    void clear() {
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    }
    // Creates a font and leaves it selected. A positive height asks for the cell height, a
    // negative one for the character height without internal leading, and a width of 0 leaves the
    // width to the font mapper. The fixture keeps the handle and deletes it at the end, so callers
    // must not delete it.
    HFONT use_font(int height, int width, int weight, BYTE pitch_and_family, const char* face,
                   BYTE charset = ANSI_CHARSET) {
        HFONT font = CreateFont(height, width, 0, 0, weight, 0, 0, 0, charset, 0, 0, 0, pitch_and_family, face);
        fonts.push_back(font);
        SelectObject(dc, font);
        return font;
    }
    TEXTMETRIC metrics() {
        TEXTMETRIC tm{};
        EXPECT_TRUE(GetTextMetrics(dc, &tm));
        return tm;
    }
    SIZE extent(const char* text) {
        // The extent comes back packed into one DWORD, width in the low word and height in the
        // high word.
        DWORD size = GetTextExtent(dc, text, static_cast<int>(std::strlen(text)));
        return SIZE{static_cast<INT>(LOWORD(size)), static_cast<INT>(HIWORD(size))};
    }

    HDC dc = 0;
    std::vector<HFONT> fonts;
};

TEST_F(Text, FontsAreRealDejaVuFaces) {
    // Without the font package everything below would measure boxes.
    EXPECT_TRUE(graphics.fonts().problem().empty()) << graphics.fonts().problem();
}

TEST_F(Text, SystemFontHasTheVgaCellOfAWindowDc) {
    // No font is selected here, so the metrics are those of the font a new window context starts
    // with.
    HDC window = window_dc(POINT{0, 0}, winsys::gdi::Region(Box{0, 0, 10, 10}));
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(window, &tm));
    graphics.release_dc(window);
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_GE(tm.tmWeight, FW_BOLD);
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, TMPF_FIXED_PITCH); // variable pitch
    EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
}

TEST_F(Text, CreatedFontsHonourCellHeightCharacterHeightAndWidth) {
    struct Case {
        int height;
        int width;
        const char* face;
        int expect_height;     // tmHeight, or the character height for negative lfHeight
        int expect_average;    // 0: not fixed by the request
    };
    const Case cases[] = {
        {16, 8, "Helv", 16, 8},   // the desktop's font on tall screens
        {11, 7, "Helv", 11, 7},   // and below 1000 pixels of screen height
        {8, 0, "Helv", 8, 0},     // the OS/2 mode size
        {-11, 0, "MS Sans Serif", 11, 0},
        {-13, 0, "Courier", 13, 0},
        {12, 8, "Terminal", 12, 8},
    };
    for (const Case& c : cases) {
        // The first letter of the face picks the pitch: Courier and Terminal ask for fixed pitch,
        // the Helv and Sans Serif faces for variable pitch.
        use_font(c.height, c.width, FW_NORMAL, c.face[0] == 'C' || c.face[0] == 'T' ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_SWISS,
                 c.face);
        TEXTMETRIC tm = metrics();
        // For a negative request the internal leading is taken off the cell before comparing, so
        // -11 must give tmHeight - tmInternalLeading = 11, whatever the full cell height is.
        int height = c.height > 0 ? tm.tmHeight : tm.tmHeight - tm.tmInternalLeading;
        EXPECT_EQ(height, c.expect_height) << c.face << " " << c.height;
        if (c.expect_average != 0) {
            EXPECT_EQ(tm.tmAveCharWidth, c.expect_average) << c.face << " " << c.height;
        }
        EXPECT_EQ(HIWORD(GetTextExtent(dc, "x", 1)), tm.tmHeight);
    }
    // Larger requests give larger fonts.
    use_font(-20, 0, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "Helv");
    int big = extent("Hello").cx;
    use_font(-10, 0, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "Helv");
    EXPECT_LT(extent("Hello").cx, big);
}

TEST_F(Text, FixedPitchFacesHaveEqualAdvances) {
    use_font(-13, 0, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
    TEXTMETRIC tm = metrics();
    // A clear bit means fixed pitch, the reverse of what its name suggests.
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    EXPECT_EQ(extent("iiii").cx, extent("WWWW").cx);
    EXPECT_EQ(extent("iiii").cx, 4 * tm.tmAveCharWidth);
    use_font(-13, 0, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "Helv");
    EXPECT_LT(extent("iiii").cx, extent("WWWW").cx);
}

TEST_F(Text, TextOutCoversExactlyItsExtent) {
    for (const char* face : {"System", "Helv", "Courier"}) {
        clear();
        use_font(face[0] == 'S' ? 16 : -12, 0, FW_NORMAL, face[0] == 'C' ? FIXED_PITCH : VARIABLE_PITCH, face);
        const char* text = "Hello, World";
        SIZE size = extent(text);
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, kRed);
        ASSERT_TRUE(TextOut(dc, 7, 9, text, static_cast<int>(std::strlen(text))));
        // In opaque mode the background fills the cell even where a glyph has no strokes, so the
        // bounds must match the extent exactly.
        EXPECT_EQ(ink_bounds(kWhite), (Box{7, 9, 7 + size.cx, 9 + size.cy})) << face;
        // Transparent text draws ink only, inside the same box.
        clear();
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, 7, 9, text, static_cast<int>(std::strlen(text)));
        Box ink = ink_bounds(kWhite);
        EXPECT_FALSE(ink.empty());
        // The background colour is still red at this point, so a single red pixel would show that
        // transparent mode had painted the background.
        EXPECT_EQ(count(kRed, {0, 0, kWidth, kHeight}), 0);
        // One pixel of slack is allowed on the left and right, where a glyph may reach past its
        // advance width; none is allowed above or below.
        EXPECT_GE(ink.left, 7 - 1) << face;
        EXPECT_LE(ink.right, 7 + size.cx + 1) << face;
        EXPECT_GE(ink.top, 9);
        EXPECT_LE(ink.bottom, 9 + size.cy);
    }
}

TEST_F(Text, TextAlignmentAndTheCurrentPosition) {
    SIZE size = extent("abc");
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, kRed);
    // The reference point becomes the bottom right corner, so the text ends at x 100 and y 50,
    // both exclusive.
    SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
    TextOut(dc, 100, 50, "abc", 3);
    EXPECT_EQ(ink_bounds(kWhite), (Box{100 - size.cx, 50 - size.cy, 100, 50}));
    clear();
    SetTextAlign(dc, TA_UPDATECP);
    MoveTo(dc, 10, 10);
    // With TA_UPDATECP the coordinates passed in are ignored. Each call starts at the current
    // position and moves it right by the text width, so the second "abc" follows the first without
    // a gap.
    TextOut(dc, 0, 0, "abc", 3);
    TextOut(dc, 0, 0, "abc", 3);
    EXPECT_EQ(ink_bounds(kWhite), (Box{10, 10, 10 + 2 * size.cx, 10 + size.cy}));
    // MoveTo returns the previous position with x in the low word, which reveals where the two
    // calls left it.
    EXPECT_EQ(LOWORD(MoveTo(dc, 0, 0)), 10 + 2 * size.cx);
}

TEST_F(Text, DrawTextCentresASingleLine) {
    RECT rect{10, 20, 150, 60};
    SIZE size = extent("Centre");
    // A new context draws text in opaque mode, so setting the colour is enough to make the whole
    // cell visible.
    SetBkColor(dc, kRed);
    int height = DrawText(dc, "Centre", -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(height, size.cy);
    // The rectangle is 140 by 40. Half of the space left over goes before the text, rounded down,
    // so an odd remainder puts the extra pixel on the right or at the bottom.
    int left = 10 + (140 - size.cx) / 2;
    int top = 20 + (40 - size.cy) / 2;
    EXPECT_EQ(ink_bounds(kWhite), (Box{left, top, left + size.cx, top + size.cy}));
    clear();
    DrawText(dc, "Right", -1, &rect, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    SIZE right = extent("Right");
    EXPECT_EQ(ink_bounds(kWhite), (Box{150 - right.cx, 60 - right.cy, 150, 60}));
}

TEST_F(Text, DrawTextClipsToItsRectangleUnlessNoClip) {
    RECT narrow{10, 10, 30, 40};
    SetBkColor(dc, kRed);
    DrawText(dc, "A long title", -1, &narrow, DT_SINGLELINE);
    // The text is cut at the right edge, 30, while the height stays that of one line because the
    // rectangle is tall enough.
    EXPECT_EQ(ink_bounds(kWhite), (Box{10, 10, 30, 10 + extent("A").cy}));
    clear();
    DrawText(dc, "A long title", -1, &narrow, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_EQ(ink_bounds(kWhite).right, 10 + extent("A long title").cx);
}

TEST_F(Text, WordBreakWithCalcRectMeasuresWhatIsDrawn) {
    use_font(-12, 0, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "Helv");
    const char* text = "the quick brown fox jumps over the lazy dog";
    int line = metrics().tmHeight;
    // The rectangle is 60 wide and has no height. DT_CALCRECT takes the width as the wrapping
    // limit and moves the bottom down to fit the lines.
    RECT measure{5, 5, 65, 5};
    int height = DrawText(dc, text, -1, &measure, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(height % line, 0);
    EXPECT_GE(height / line, 3);
    EXPECT_EQ(measure.bottom, 5 + height);
    EXPECT_LE(measure.right, 65); // every word fits the width here
    EXPECT_EQ(count(RGB(0, 0, 0), {0, 0, kWidth, kHeight}), 0); // measuring draws nothing

    // Left and right are the same as when measuring, so the lines break at the same words. The
    // bottom is far enough down that clipping should not hide a line.
    RECT draw{5, 5, 65, 115};
    SetBkColor(dc, kRed);
    EXPECT_EQ(DrawText(dc, text, -1, &draw, DT_WORDBREAK), height);
    Box ink = ink_bounds(kWhite);
    EXPECT_EQ(ink.top, 5);
    EXPECT_EQ(ink.bottom, 5 + height);
    EXPECT_LE(ink.right, 65);

    // Without word breaking the one line is as wide as its extent.
    RECT single{5, 5, 6, 6};
    // Starting from a 1 by 1 rectangle shows that a single line widens it to the full extent
    // instead of wrapping.
    DrawText(dc, text, -1, &single, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(single.right - single.left, extent(text).cx);
    EXPECT_EQ(single.bottom - single.top, line);
}

TEST_F(Text, PrefixUnderlinesTheNextLetterOnly) {
    RECT rect{10, 10, 150, 40};
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, "File", -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
    auto plain = snapshot();
    clear();
    DrawText(dc, "&File", -1, &rect, DT_SINGLELINE);
    auto marked = snapshot();
    TEXTMETRIC tm = metrics();
    // Row 10 + tmAscent is the first one below the ascent, and the underline is expected one row
    // further down.
    int underline_row = 10 + tm.tmAscent + 1;
    int f_width = extent("F").cx;
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            auto i = static_cast<std::size_t>(y * kWidth + x);
            // Both pictures hold the same word at the same place, so whatever differs must be the
            // underline. It has to stay in one row and within the advance width of the F.
            if (plain[i] == marked[i]) continue;
            ++differing;
            EXPECT_EQ(y, underline_row);
            EXPECT_GE(x, 10);
            EXPECT_LT(x, 10 + f_width);
        }
    EXPECT_GT(differing, 0);
    // "&&" is one ampersand.
    clear();
    RECT calc{0, 0, 1, 1};
    DrawText(dc, "A&&B", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(calc.right, extent("A&B").cx);
}

TEST_F(Text, TabsExpandWithDrawText) {
    RECT calc{0, 0, 1, 1};
    int average = metrics().tmAveCharWidth;
    DrawText(dc, "a\tb", -1, &calc, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    // Without DT_TABSTOP the stops are 8 average character widths apart, so b begins at the first
    // stop, whatever the width of a.
    EXPECT_EQ(calc.right, 8 * average + extent("b").cx);
    RECT stops{0, 0, 1, 1};
    DrawText(dc, "a\tb", -1, &stops, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (4 << 8));
    SetBkColor(dc, kRed);
    RECT draw{0, 0, kWidth, 20};
    // With DT_TABSTOP, bits 8 to 15 of the format hold the stop distance in characters, so 4 << 8
    // puts b at 4 average widths. The rectangle starts at x 0, which makes the right edge of the
    // ink equal to the width.
    DrawText(dc, "a\tb", -1, &draw, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (4 << 8));
    EXPECT_EQ(ink_bounds(kWhite).right, 4 * average + extent("b").cx);
}

TEST_F(Text, OemFontsShowOemBytes) {
    // 0xB3 is a box-drawing line in the OEM set and a superscript three in ANSI.
    use_font(12, 8, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal", OEM_CHARSET);
    auto& engine = graphics.fonts();
    LOGFONT oem{};
    GetObject(fonts.back(), sizeof oem, &oem);
    // Copying the whole LOGFONT leaves the character set as the only difference between the two
    // fonts.
    LOGFONT ansi = oem;
    ansi.lfCharSet = ANSI_CHARSET;
    const auto& line = engine.realize(oem).glyph(0xB3);
    const auto& three = engine.realize(ansi).glyph(0xB3);
    EXPECT_GT(line.height, three.height); // the line spans the cell, the superscript does not
}

} // namespace
