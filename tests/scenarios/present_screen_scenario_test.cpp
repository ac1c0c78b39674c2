// PresentScreen: a zoom of inverted frames drawn on the screen DC by a task
// reaches the screen pass by pass, before it is erased, while the machine's
// clock stands still and no other task runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/scenarios/scenario_programs.h"
#include "winsys/display/screen.h"
#include "winsys/kernel/tasks/task_api.h"

namespace ordano::scenarios {
namespace {

using ::testing::ElementsAre;

// A screen that keeps what it is given, and after each present, what it
// shows at the points it watches.
class KeepingScreen final : public winsys::display::Screen {
  public:
    void present(const winsys::gdi::Framebuffer& framebuffer, const winsys::gdi::Box& area) override {
        if (shown_.empty()) shown_.assign(static_cast<std::size_t>(framebuffer.width() * framebuffer.height()), 0);
        const winsys::gdi::Box box = area.intersection(framebuffer.bounds());
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) shown_[index(framebuffer, x, y)] = framebuffer.row(y)[x];
        std::vector<winsys::gdi::Pixel> seen;
        for (const POINT& p : watched) seen.push_back(shown_[index(framebuffer, p.x, p.y)]);
        presents.push_back(std::move(seen));
    }
    void poll_input(winsys::display::InputSink&) override {}
    std::string_view kind() const override { return "keeping"; }

    std::vector<POINT> watched;
    std::vector<std::vector<winsys::gdi::Pixel>> presents; // per present, the watched points as shown

  private:
    static std::size_t index(const winsys::gdi::Framebuffer& fb, int x, int y) {
        return static_cast<std::size_t>(y * fb.width() + x);
    }
    std::vector<winsys::gdi::Pixel> shown_;
};

TEST(PresentScreenScenario, AZoomDrawnOnTheScreenDcIsShownPassByPassWhileTheClockStandsAndNoOtherTaskRuns) {
    KeepingScreen screen;
    auto options = probe_and_peer();
    options.screen = &screen;
    ScenarioMachine m(options);
    ASSERT_TRUE(m.driver().start("PROBE").ok());
    ASSERT_TRUE(m.driver().start("PEER zoom").ok());
    const HWND zoomer = m.window("Zoomer");
    ASSERT_NE(zoomer, 0);
    const RECT from = zoom_start(zoomer);
    const RECT to = m.rect(zoomer);
    // A point on the left edge of each step's frame.
    for (int step = 0; step < 15; ++step) {
        const RECT frame = zoom_step(from, to, step);
        screen.watched.push_back(POINT{static_cast<INT>(frame.left - 1), static_cast<INT>((frame.top + frame.bottom) / 2)});
    }
    m.clear_journal();
    screen.presents.clear();

    ASSERT_TRUE(m.driver().click_in("Zoomer", 20, 20).ok());

    // The clock stood still through the 23 passes, and the Probe's character,
    // posted before the zoom, was taken only after it.
    const std::string tick = std::to_string(GetTickCount());
    EXPECT_THAT(m.journal(), ElementsAre("Zoomer: zoom starts at tick " + tick,
                                         "Zoomer: zoom ends at tick " + tick + ", presented 23", "WM_CHAR z"));
    // Pass by pass the screen showed the frames drawn so far, before their
    // erase: the frame of step k from pass k to pass k + 7, and what the
    // framebuffer ends with before and after.
    const auto& fb = m.machine().graphics().framebuffer();
    ASSERT_GE(screen.presents.size(), 23u);
    for (int step = 0; step < 15; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const POINT p = screen.watched[static_cast<std::size_t>(step)];
        const winsys::gdi::Pixel settled = fb.row(p.y)[static_cast<std::size_t>(p.x)];
        for (int pass = 0; pass < 23; ++pass) {
            const bool drawn = pass >= step && pass < step + 8;
            EXPECT_EQ(screen.presents[static_cast<std::size_t>(pass)][static_cast<std::size_t>(step)],
                      drawn ? (settled ^ 0x00FFFFFFu) : settled)
                << "pass " << pass;
        }
    }
}

} // namespace
} // namespace ordano::scenarios
