/*
 * These tests check that pixels, dirty areas and key mappings come through the display layer
 * intact. A computed gradient is written to PNG or shown in an SDL window, then read back and
 * compared pixel by pixel with the framebuffer it came from. The headless screen counts its
 * presents instead, so the tests can tell that unchanged content is not sent again. The key table
 * is checked as plain data, and the SDL test skips itself where no display can be opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "tests/support/scratch_dir.h"
#include "winsys/display/headless_screen.h"
#include "winsys/display/screenshot.h"
#include "winsys/display/sdl_screen.h"
#include "winsys/display/virtual_keys.h"

using winsys::gdi::Box;
using winsys::gdi::Framebuffer;

namespace {

// Red is x * 3, green y * 5 and blue x + y, so no two pixels match and a shifted or swapped image
// is caught. The channels stay apart only at small sizes: at 64 by 48 the peaks are 189 and 235,
// while a y of 52 gives 260 and would spill green into red.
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
    // Right and bottom edges are exclusive: 64 - 50 leaves 14 columns and 48 - 40 leaves 8 rows.
    EXPECT_EQ(part->width, 14);
    EXPECT_EQ(part->height, 8);
    EXPECT_EQ(part->at(0, 0), fb.at(50, 40));
    // The last pixel of the cut image, 50 + 13 and 40 + 7, is the screen's own bottom right
    // corner.
    EXPECT_EQ(part->at(13, 7), fb.at(63, 47));
}

TEST(Screenshot, ReportsWhatWentWrong) {
    ordano::testing::ScratchDir scratch;
    Framebuffer fb(8, 8);
    // Nothing of this box lies on the 8 by 8 screen, which must be an error and not an empty
    // image.
    auto outside = winsys::display::write_screenshot(fb, Box{100, 100, 120, 120}, scratch.path() / "x.png");
    EXPECT_FALSE(outside.ok());
    auto no_folder = winsys::display::write_screenshot(fb, scratch.path() / "missing" / "x.png");
    ASSERT_FALSE(no_folder.ok());
    // The error has to name the path, so that a user can see which folder is absent.
    EXPECT_NE(no_folder.error().find("missing"), std::string::npos);
    ordano::testing::write_host_file(scratch.path() / "bad.png", "not a png");
    EXPECT_FALSE(winsys::display::read_png(scratch.path() / "bad.png").ok());
}

TEST(HeadlessScreen, PresentsOnlyWhatChanged) {
    winsys::display::HeadlessScreen screen;
    Framebuffer fb(32, 32);
    winsys::display::present_changes(screen, fb);
    // A new framebuffer starts with nothing marked dirty.
    EXPECT_EQ(screen.presents(), 0);
    fb.mark_dirty(Box{4, 4, 8, 8});
    fb.mark_dirty(Box{30, 30, 40, 40}); // cut to the screen
    winsys::display::present_changes(screen, fb);
    EXPECT_EQ(screen.presents(), 1);
    // Two marks make one present of their bounding box: (4,4)-(8,8) joined with the cut
    // (30,30)-(32,32).
    EXPECT_EQ(screen.last_area(), (Box{4, 4, 32, 32}));
    // Presenting clears the dirty area, so a second call has nothing to send.
    winsys::display::present_changes(screen, fb);
    EXPECT_EQ(screen.presents(), 1);
}

TEST(VirtualKeys, TableCoversTheKeysWithUniqueScanCodes) {
    using winsys::display::PhysicalKey;
    // The extended flag is part of the identity, because two keys may share a scan code and differ
    // only in that flag.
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
    // Lookup by virtual key runs the other way from map_key, and gives an empty result for a code
    // without a key.
    EXPECT_EQ(winsys::display::key_for_virtual_key(VK_TAB)->scan_code, 0x0F);
    EXPECT_FALSE(winsys::display::key_for_virtual_key(0xE7));
}

// Runs only where a display exists: under xvfb-run, or with SDL_VIDEODRIVER=offscreen.
TEST(SdlScreen, ShowsTheFramebuffer) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("SDL_VIDEODRIVER") == nullptr)
        GTEST_SKIP() << "no display: run under xvfb-run to check the SDL2 screen";
    auto screen = winsys::display::SdlScreen::open(64, 48, "test screen");
    // A display variable may be set where no window can be opened, so this skips too.
    if (!screen.ok()) GTEST_SKIP() << screen.error();
    Framebuffer fb = gradient(64, 48);
    (*screen)->present(fb, fb.bounds());
    auto shown = (*screen)->read_back();
    ASSERT_TRUE(shown.ok()) << shown.error();
    // The pixels come back row by row, 64 to a row. The top byte is forced to opaque on the read
    // side, so only colour decides the match.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ((*shown)[static_cast<std::size_t>(y * 64 + x)] | winsys::gdi::kOpaque, fb.at(x, y));
    struct Sink : winsys::display::InputSink {
        void deliver(const winsys::display::InputEvent&) override {}
    } sink;
    (*screen)->poll_input(sink); // no input pending must not block
}

} // namespace
