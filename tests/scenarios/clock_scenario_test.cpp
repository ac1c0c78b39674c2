// CLOCK under the driver: its window shows a frame, a caption and a face,
// it moves on with the virtual clock, and minimized it shows the time.
#include <gtest/gtest.h>

#include "tests/scenarios/scenario_programs.h"
#include "winsys/display/screenshot.h"
#include "winsys/gdi/framebuffer.h"
#include "winsys/user/window_constants.h"

namespace ordano::scenarios {
namespace {

winsys::gdi::Pixel pixel(ScenarioMachine& m, int x, int y) {
    return m.machine().graphics().framebuffer().at(x, y) & winsys::gdi::kRgbMask;
}

int count_pixels(ScenarioMachine& m, const RECT& r, winsys::gdi::Pixel colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += pixel(m, x, y) == colour;
    return n;
}

TEST(ClockScenario, PaintsFrameCaptionAndFaceAndFollowsTheClock) {
    ScenarioMachine m{clock_and_probe()};
    ASSERT_TRUE(m.driver().start("CLOCK").ok());
    const HWND clock = m.window("Clock");
    ASSERT_NE(clock, 0);
    const RECT r = m.rect(clock);
    // Active caption (dark blue), the black outer frame, a white face with black ink.
    EXPECT_EQ(pixel(m, (r.left + r.right) / 2 + 40, r.top + 8), 0x000080u);
    EXPECT_EQ(pixel(m, r.left, r.top + 50), 0x000000u);
    const RECT client = m.machine().windows().tree().screen_client(clock);
    EXPECT_GT(count_pixels(m, client, 0x000000u), 100);
    // The desktop around it has its own colour.
    EXPECT_EQ(pixel(m, 1000, 10), 0xC0C0C0u);

    // The second hand moves: the face differs a few seconds later.
    std::vector<winsys::gdi::Pixel> before;
    for (int y = client.top; y < client.bottom; ++y)
        for (int x = client.left; x < client.right; ++x) before.push_back(pixel(m, x, y));
    ASSERT_TRUE(m.driver().advance(5000).ok());
    std::size_t changed = 0, i = 0;
    for (int y = client.top; y < client.bottom; ++y)
        for (int x = client.left; x < client.right; ++x) changed += before[i++] != pixel(m, x, y);
    EXPECT_GT(changed, 0u);

    winsys::kernel::ScopedTaskContext host(m.machine().host_context());
    ordano::testing::ScratchDir out;
    ASSERT_TRUE(m.driver().screenshot(out.path() / "clock.png", "Clock").ok());
    auto png = winsys::display::read_png(out.path() / "clock.png");
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png->width, r.right - r.left);
    EXPECT_EQ(png->height, r.bottom - r.top);
}

TEST(ClockScenario, MinimizedItPaintsTheTimeInItsIconWithTheTitleBeneath) {
    ScenarioMachine m{clock_and_probe()};
    ASSERT_TRUE(m.driver().start("CLOCK").ok());
    const HWND clock = m.window("Clock");
    const RECT r = m.rect(clock);
    const int button = m.machine().windows().settings().metrics.size_button;
    ASSERT_TRUE(m.driver().click(r.right - 4 - button - button / 2, r.top + 10).ok());
    ASSERT_NE(m.machine().windows().tree().find(clock)->style & WS_MINIMIZE, 0u);
    const RECT icon = m.rect(clock);
    EXPECT_GT(count_pixels(m, icon, 0x000000u), 20);   // the dial's ink
    EXPECT_GT(count_pixels(m, icon, 0xFFFFFFu), 100);  // its face
    // The title under the icon: an icon left by minimizing is not active, so dark text on the desktop.
    const RECT title{static_cast<INT>(icon.left - 22), static_cast<INT>(icon.bottom + 2), static_cast<INT>(icon.right + 22),
                     static_cast<INT>(icon.bottom + 18)};
    EXPECT_GT(count_pixels(m, title, 0x000000u), 10);
    EXPECT_GT(count_pixels(m, title, 0xC0C0C0u), 100);
}

} // namespace
} // namespace ordano::scenarios
