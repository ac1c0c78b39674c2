/*
 * Pins down the look that the system reports: how colour text is parsed, the default colours, the
 * brushes made from them, and the screen and icon metrics. The fixture's graphics object stands
 * behind the plain API calls, so a change made through SetSysColors or through its metrics shows
 * up in the calls that follow.
 */
#include <gtest/gtest.h>

#include "gdi_fixture.h"
#include "winsys/gdi/system_colours.h"

using ordano::testing::GdiFixture;

namespace {

class SystemLook : public GdiFixture {};

TEST(ColourValues, ParseThreeDecimalsOrNothing) {
    struct Case {
        const char* text;
        std::optional<COLORREF> colour;
    };
    // Spaces and tabs may surround and separate the numbers, but there must be exactly three, each
    // from 0 to 255. Otherwise the result is nullopt, not a partial colour.
    const Case cases[] = {
        {"0 0 128", RGB(0, 0, 128)},
        {"  255\t251 240 ", RGB(255, 251, 240)},
        {"192 192", std::nullopt},
        {"256 0 0", std::nullopt},
        {"-1 0 0", std::nullopt},
        {"1 2 3 4", std::nullopt},
        {"red", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(winsys::gdi::parse_colour_value(c.text), c.colour) << c.text;
}

TEST_F(SystemLook, DefaultsAreTheVgaScheme) {
    EXPECT_EQ(GetSysColor(COLOR_APPWORKSPACE), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_CAPTIONTEXT), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));

    // An index outside the table reads as black, so the return value alone does not tell it from a
    // colour that really is black.
    EXPECT_EQ(GetSysColor(99), RGB(0, 0, 0));
}

TEST_F(SystemLook, SystemColourBrushesFollowSetSysColors) {
    HDC dc = whole_screen_dc();
    RECT spot{0, 0, 4, 4};
    INT index = COLOR_APPWORKSPACE;
    COLORREF teal = RGB(0, 128, 128);
    SetSysColors(1, &index, &teal);
    // A system colour brush is the colour index plus one cast to a handle; the one keeps index 0
    // from looking like a null brush.
    FillRect(dc, &spot, (HBRUSH)(COLOR_APPWORKSPACE + 1));
    EXPECT_EQ(colour(1, 1), teal);
    EXPECT_EQ(FillRect(dc, &spot, (HBRUSH)(COLOR_ENDCOLORS + 2)), 0); // past the table: no brush
    graphics.release_dc(dc);
}

TEST_F(SystemLook, MetricsMatchTheScreenAndTheLook) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), kWidth);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), kHeight);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 18);
    EXPECT_EQ(GetSystemMetrics(SM_MOUSEPRESENT), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), kHeight - GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(GetSystemMetrics(-1), 0);
    EXPECT_EQ(GetSystemMetrics(SM_CMETRICS), 0);
    graphics.metrics().set_icon_spacing(75);
    EXPECT_EQ(GetSystemMetrics(SM_CXICONSPACING), 75);
    graphics.metrics().set_icon_spacing(3);
    EXPECT_EQ(GetSystemMetrics(SM_CXICONSPACING), 32); // never closer than an icon

    HDC dc = whole_screen_dc();
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), kWidth);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), kHeight);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    // The product is compared because the colour depth may be split between bits per pixel and
    // planes.
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES), 32);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
    graphics.release_dc(dc);
}

} // namespace
