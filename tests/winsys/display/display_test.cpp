/*
 * Checks the display side: screenshots, presenting changed areas, the key table, the SDL screen
 * and the cursor drawn over the picture. Most picture tests start from a gradient framebuffer and
 * compare the result with it pixel by pixel, so a shifted or swapped coordinate is noticed. The
 * SDL tests read the shown pixels back and are skipped when no screen can be opened; the others
 * work in memory or on scratch files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "tests/support/scratch_dir.h"
#include "winsys/display/headless_screen.h"
#include "winsys/display/screenshot.h"
#include "winsys/display/sdl_screen.h"
#include "winsys/display/virtual_keys.h"

using winsys::gdi::Box;
using winsys::gdi::Framebuffer;

namespace {

// Red grows with x, green with y and blue with their sum, so neighbouring pixels differ. At 64x48
// the largest values are 63 * 3 = 189 and 47 * 5 = 235, so no channel spills into the next; a
// wider picture would need smaller factors.
Framebuffer gradient(int width, int height) {
    Framebuffer fb(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            fb.at(x, y) = winsys::gdi::kOpaque | static_cast<std::uint32_t>((x * 3) << 16 | (y * 5) << 8 | ((x + y) & 0xFF));
    return fb;
}

TEST(Screenshot, RoundTripsTheWholeScreenAndAWindowRectangle) {
    ordano::testing::ScratchDir scratch;
    Framebuffer fb = gradient(64, 48);
    auto whole = scratch.path() / "screen.png";
    ASSERT_TRUE(winsys::display::write_screenshot(fb, whole).ok());
    auto image = winsys::display::read_png(whole);
    ASSERT_TRUE(image.ok()) << image.error();
    ASSERT_EQ(image->width, 64);
    ASSERT_EQ(image->height, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(image->at(x, y), fb.at(x, y)) << x << "," << y;

    // A window partly off the screen is cut to what is on it.
    auto window = scratch.path() / "window.png";
    ASSERT_TRUE(winsys::display::write_screenshot(fb, Box{50, 40, 80, 60}, window).ok());
    auto part = winsys::display::read_png(window);
    ASSERT_TRUE(part.ok());
    // The box starts at (50,40) on a 64x48 screen, so 64 - 50 = 14 columns and 48 - 40 = 8 rows
    // remain.
    EXPECT_EQ(part->width, 14);
    EXPECT_EQ(part->height, 8);
    EXPECT_EQ(part->at(0, 0), fb.at(50, 40));
    EXPECT_EQ(part->at(13, 7), fb.at(63, 47));
}

TEST(Screenshot, ReportsWhatWentWrong) {
    ordano::testing::ScratchDir scratch;
    Framebuffer fb(8, 8);
    auto outside = winsys::display::write_screenshot(fb, Box{100, 100, 120, 120}, scratch.path() / "x.png");
    // Nothing of this box lies on the screen, which is an error and not an empty picture.
    EXPECT_FALSE(outside.ok());
    auto no_folder = winsys::display::write_screenshot(fb, scratch.path() / "missing" / "x.png");
    ASSERT_FALSE(no_folder.ok());
    // The message has to name the path, so that the user can see which folder is absent.
    EXPECT_NE(no_folder.error().find("missing"), std::string::npos);
    ordano::testing::write_host_file(scratch.path() / "bad.png", "not a png");
    EXPECT_FALSE(winsys::display::read_png(scratch.path() / "bad.png").ok());
}

TEST(HeadlessScreen, PresentsOnlyWhatChanged) {
    winsys::display::HeadlessScreen screen;
    Framebuffer fb(32, 32);
    winsys::display::present_changes(screen, fb);
    // A new framebuffer has no dirty area, so there is nothing to present.
    EXPECT_EQ(screen.presents(), 0);
    fb.mark_dirty(Box{4, 4, 8, 8});
    fb.mark_dirty(Box{30, 30, 40, 40}); // cut to the screen
    winsys::display::present_changes(screen, fb);
    EXPECT_EQ(screen.presents(), 1);
    // The two areas are joined into the one box around both, with the second cut at 32.
    EXPECT_EQ(screen.last_area(), (Box{4, 4, 32, 32}));
    // Presenting clears the dirty area, so a second call without new changes does nothing.
    winsys::display::present_changes(screen, fb);
    EXPECT_EQ(screen.presents(), 1);
}

TEST(VirtualKeys, TableCoversTheKeysWithUniqueScanCodes) {
    using winsys::display::PhysicalKey;
    // The extended flag is part of the key, because on a PC keyboard two keys can share a scan
    // code and differ only in that flag.
    std::set<std::pair<WORD, bool>> scans;
    for (const auto& mapping : winsys::display::key_table()) {
        EXPECT_NE(mapping.virtual_key, 0u);
        EXPECT_TRUE(scans.insert({mapping.scan_code, mapping.extended}).second)
            << "scan " << mapping.scan_code << " twice";
    }
    struct Expect {
        PhysicalKey key;
        UINT vk;
        WORD scan;
        bool extended;
    };
    const Expect expected[] = {
        {PhysicalKey::a, 'A', 0x1E, false},      {PhysicalKey::z, 'Z', 0x2C, false},
        {PhysicalKey::digit0, '0', 0x0B, false}, {PhysicalKey::f1, VK_F1, 0x3B, false},
        {PhysicalKey::f6, VK_F6, 0x40, false},   {PhysicalKey::f12, VK_F12, 0x58, false},
        {PhysicalKey::enter, VK_RETURN, 0x1C, false}, {PhysicalKey::escape, VK_ESCAPE, 0x01, false},
        {PhysicalKey::left, VK_LEFT, 0x4B, true}, {PhysicalKey::page_down, VK_NEXT, 0x51, true},
        {PhysicalKey::delete_key, VK_DELETE, 0x53, true}, {PhysicalKey::left_alt, VK_MENU, 0x38, false},
        {PhysicalKey::right_control, VK_CONTROL, 0x1D, true},
    };
    for (const Expect& e : expected) {
        auto mapping = winsys::display::map_key(e.key);
        ASSERT_TRUE(mapping);
        EXPECT_EQ(mapping->virtual_key, e.vk);
        EXPECT_EQ(mapping->scan_code, e.scan);
        EXPECT_EQ(mapping->extended, e.extended);
    }
    EXPECT_EQ(winsys::display::key_for_virtual_key(VK_TAB)->scan_code, 0x0F);
    // A code that no key in the table produces gives an empty result.
    EXPECT_FALSE(winsys::display::key_for_virtual_key(0xE7));
}

// Runs only where a display exists: under xvfb-run, or with SDL_VIDEODRIVER=offscreen.
// A 64x48 SDL screen, or why there is none.
winsys::Result<std::unique_ptr<winsys::display::SdlScreen>, std::string> test_screen() {
    // Any one of these variables is taken as a sign that SDL can open a screen; without them the
    // reason is returned and the test is skipped.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("SDL_VIDEODRIVER") == nullptr)
        return winsys::fail(std::string("no display: run under xvfb-run to check the SDL2 screen"));
    return winsys::display::SdlScreen::open(64, 48, "test screen");
}

TEST(SdlScreen, ShowsTheFramebuffer) {
    auto screen = test_screen();
    if (!screen.ok()) GTEST_SKIP() << screen.error();
    Framebuffer fb = gradient(64, 48);
    (*screen)->present(fb, fb.bounds());
    auto shown = (*screen)->read_back();
    ASSERT_TRUE(shown.ok()) << shown.error();
    // The pixels come back row by row, 64 to a row. The opaque bits are set before comparing, so
    // the alpha the screen returns does not matter.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ((*shown)[static_cast<std::size_t>(y * 64 + x)] | winsys::gdi::kOpaque, fb.at(x, y));
    struct Sink : winsys::display::InputSink {
        void deliver(const winsys::display::InputEvent&) override {}
    } sink;
    (*screen)->poll_input(sink); // no input pending must not block
}

// A 3x3 cursor, hot spot in the middle: black, transparent, inverting.
winsys::display::CursorOverlay small_cursor(int x, int y) {
    // The picture is stored row by row. Black lies at the top left and in the middle, the
    // inverting pixel at the top right, and the rest is clear.
    winsys::display::CursorOverlay cursor;
    cursor.handle = 0xC001;
    cursor.picture.width = 3;
    cursor.picture.height = 3;
    cursor.picture.hotspot_x = 1;
    cursor.picture.hotspot_y = 1;
    //             black        clear  inverts
    cursor.picture.argb = {0xFF000000u, 0u, 0u, 0u, 0xFF000000u, 0u, 0u, 0u, 0u};
    cursor.picture.invert = {0, 0, 1, 0, 0, 0, 0, 0, 0};
    // This is the mouse position; the picture starts one pixel further left and up because of the
    // hot spot.
    cursor.at = POINT{static_cast<INT>(x), static_cast<INT>(y)};
    return cursor;
}

TEST(CursorOverlay, IsDrawnOverThePixelsWithItsHotSpotAtTheMouseClearWhereItIsClearAndInvertingWhereItInverts) {
    Framebuffer fb = gradient(16, 12);
    const auto cursor = small_cursor(5, 4); // covers (4,3)-(7,6)
    // The box is 5 wide and 2 high, which makes 10 pixels; the bottom row of the cursor, at y = 5,
    // falls outside it.
    const auto composed = winsys::display::compose_cursor(fb, winsys::gdi::Box{3, 3, 8, 5}, cursor);
    ASSERT_EQ(composed.size(), 10u);
    // Takes screen coordinates and makes them relative to the box, whose corner is (3,3) and whose
    // rows are 5 long.
    const auto at = [&](int x, int y) { return composed[static_cast<std::size_t>((y - 3) * 5 + (x - 3))]; };
    EXPECT_EQ(at(3, 3), fb.at(3, 3));                             // outside the cursor
    EXPECT_EQ(at(4, 3), winsys::gdi::kOpaque);                     // black
    EXPECT_EQ(at(5, 3), fb.at(5, 3));                             // clear
    EXPECT_EQ(at(6, 3), fb.at(6, 3) ^ winsys::gdi::kRgbMask);      // inverts
    EXPECT_EQ(at(5, 4), winsys::gdi::kOpaque);                     // the hot spot's pixel
    // Drawn into a copy for a screenshot, cut at the screen's edge.
    Framebuffer copy = fb;
    // With the mouse at (0,5) the picture covers x from -1 to 1 and y from 4 to 6, so its left
    // column is cut off.
    winsys::display::draw_cursor(copy, small_cursor(0, 5));
    EXPECT_EQ(copy.at(0, 5), winsys::gdi::kOpaque);
    // This is the top right pixel of the cursor, the inverting one.
    EXPECT_EQ(copy.at(1, 4), fb.at(1, 4) ^ winsys::gdi::kRgbMask);
    EXPECT_EQ(copy.at(1, 5), fb.at(1, 5));
}

TEST(SdlScreen, ShowsTheCursorOverTheFramebufferAndRestoresWhereItWas) {
    auto screen = test_screen();
    if (!screen.ok()) GTEST_SKIP() << screen.error();
    Framebuffer fb = gradient(64, 48);
    (*screen)->present(fb, fb.bounds());
    // Reads the screen anew on each call. A failed read gives 0, which cannot pass for an expected
    // pixel, since those have the opaque bits set.
    const auto shown_at = [&](int x, int y) {
        auto shown = (*screen)->read_back();
        EXPECT_TRUE(shown.ok());
        return shown.ok() ? (*shown)[static_cast<std::size_t>(y * 64 + x)] | winsys::gdi::kOpaque : 0u;
    };
    (*screen)->show_cursor(fb, small_cursor(10, 10));
    EXPECT_EQ(shown_at(10, 10), winsys::gdi::kOpaque);
    EXPECT_EQ(shown_at(11, 9), fb.at(11, 9) ^ winsys::gdi::kRgbMask);
    // A present under the cursor keeps it over the new pixels.
    (*screen)->present(fb, winsys::gdi::Box{0, 0, 64, 48});
    EXPECT_EQ(shown_at(10, 10), winsys::gdi::kOpaque);
    // Moved, it is drawn at the new place and the old one shows the framebuffer again.
    (*screen)->show_cursor(fb, small_cursor(30, 20));
    // The framebuffer never held the cursor, so the old place can be restored from it.
    EXPECT_EQ(shown_at(10, 10), fb.at(10, 10));
    EXPECT_EQ(shown_at(30, 20), winsys::gdi::kOpaque);
    (*screen)->show_cursor(fb, std::nullopt);
    // Without a cursor the last place is restored and nothing new is drawn.
    EXPECT_EQ(shown_at(30, 20), fb.at(30, 20));
}

} // namespace
