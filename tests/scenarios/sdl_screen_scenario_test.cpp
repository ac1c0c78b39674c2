// The SDL screen, where a display exists (under xvfb-run): it shows the
// platform's cursor where the mouse is, the module cursor a program sets
// while it drags, and a zoom drawn with PresentScreen pass by pass. What is
// checked is what the SDL renderer presented, read back from the window;
// some of it is written as PNGs to look at.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/scenarios/scenario_programs.h"
#include "winsys/display/screenshot.h"
#include "winsys/display/sdl_screen.h"
#include "winsys/driver/screen_session.h"
#include "winsys/user/window_api.h"

namespace ordano::scenarios {
namespace {

const std::filesystem::path kShots = ORDANO_ARTIFACTS;

// The SDL screen, read back after every present at the points watched.
class WatchedSdlScreen final : public winsys::display::Screen {
  public:
    explicit WatchedSdlScreen(std::unique_ptr<winsys::display::SdlScreen> sdl) : sdl_(std::move(sdl)) {}
    void present(const winsys::gdi::Framebuffer& framebuffer, const winsys::gdi::Box& area) override {
        sdl_->present(framebuffer, area);
        if (watched.empty()) return;
        const auto shown = sdl_->read_back();
        std::vector<winsys::gdi::Pixel> seen;
        for (const POINT& p : watched)
            seen.push_back(shown ? (*shown)[static_cast<std::size_t>(p.y * framebuffer.width() + p.x)] |
                                       winsys::gdi::kOpaque
                                 : 0u);
        presents.push_back(std::move(seen));
        if (static_cast<int>(presents.size()) == write_after) write(write_to, framebuffer.width(), framebuffer.height());
    }
    void poll_input(winsys::display::InputSink& sink) override { sdl_->poll_input(sink); }
    std::string_view kind() const override { return "sdl"; }
    bool visible() const override { return true; }
    void show_cursor(const winsys::gdi::Framebuffer& framebuffer,
                     const std::optional<winsys::display::CursorOverlay>& cursor) override {
        sdl_->show_cursor(framebuffer, cursor);
    }
    // What the window shows now, as a PNG.
    void write(const std::filesystem::path& file, int width, int height) const {
        const auto shown = sdl_->read_back();
        ASSERT_TRUE(shown.ok()) << shown.error();
        winsys::gdi::Framebuffer picture(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.at(x, y) = (*shown)[static_cast<std::size_t>(y * width + x)] | winsys::gdi::kOpaque;
        ASSERT_TRUE(winsys::display::write_screenshot(picture, file).ok());
    }
    winsys::gdi::Pixel at(int x, int y, int width) const {
        const auto shown = sdl_->read_back();
        return shown ? (*shown)[static_cast<std::size_t>(y * width + x)] | winsys::gdi::kOpaque : 0u;
    }

    std::vector<POINT> watched;
    std::vector<std::vector<winsys::gdi::Pixel>> presents;
    // The window as shown after that many presents, written to a PNG.
    int write_after = -1;
    std::filesystem::path write_to;

  private:
    std::unique_ptr<winsys::display::SdlScreen> sdl_;
};

class SdlScreenScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
            GTEST_SKIP() << "no display: run under xvfb-run to check the SDL screen";
        auto sdl = winsys::display::SdlScreen::open(1024, 768, "SDL screen scenario");
        if (!sdl) GTEST_SKIP() << sdl.error();
        screen = std::make_unique<WatchedSdlScreen>(std::move(*sdl));
        auto options = probe_and_peer();
        options.screen = screen.get();
        m = std::make_unique<ScenarioMachine>(options);
        std::filesystem::create_directories(kShots);
    }
    void TearDown() override { m.reset(); }

    std::unique_ptr<WatchedSdlScreen> screen;
    std::unique_ptr<ScenarioMachine> m;
};

TEST_F(SdlScreenScenario, ShowsTheArrowAtTheMouseAndTheProgramsCursorThroughADrag) {
    ASSERT_TRUE(m->driver().start("PEER mouse").ok());
    POINT at{40, 40};
    ClientToScreen(m->window("Mouser"), &at);
    ASSERT_TRUE(m->driver().mouse_move(at.x, at.y).ok());
    // The arrow's tip is black at the mouse, white inside it.
    EXPECT_EQ(screen->at(at.x, at.y, 1024), 0xFF000000u);
    EXPECT_EQ(screen->at(at.x + 1, at.y + 3, 1024), 0xFFFFFFFFu);
    EXPECT_EQ(screen->at(at.x + 1, at.y + 3, 1024) ,
              m->machine().graphics().framebuffer().at(at.x + 1, at.y + 3)); // the window is white too
    EXPECT_EQ(screen->at(at.x + 1, at.y + 1, 1024), 0xFF000000u);
    screen->write(kShots / "sdl_arrow.png", 1024, 768);
    // Pressed, Mouser shows PEER's cursor 10 (an arrow carrying a page) all through the moves.
    ASSERT_TRUE(m->driver().mouse_down(at.x, at.y).ok());
    ASSERT_TRUE(m->driver().mouse_move(at.x + 60, at.y + 30).ok());
    EXPECT_EQ(m->driver().cursor(), "PEER 10");
    EXPECT_EQ(screen->at(at.x + 60 + 14, at.y + 30 + 16, 1024), 0xFF000000u); // the page's outline
    EXPECT_EQ(screen->at(at.x + 14, at.y + 16, 1024), 0xFFFFFFFFu);          // gone from where it was
    screen->write(kShots / "sdl_drag_cursor.png", 1024, 768);
    // Hidden, none is drawn.
    ASSERT_TRUE(m->driver().mouse_up(at.x + 60, at.y + 30).ok());
    ASSERT_TRUE(m->driver().key("h").ok());
    EXPECT_EQ(screen->at(at.x + 60, at.y + 30, 1024), 0xFFFFFFFFu);
}

// The way a person's mouse goes: an SDL motion event, taken by the screen
// session's delivery, moves the platform's cursor on the SDL window.
TEST_F(SdlScreenScenario, TheCursorFollowsTheMouseOfTheSdlWindow) {
    struct Collect final : winsys::display::InputSink {
        void deliver(const winsys::display::InputEvent& e) override { events.push_back(e); }
        std::vector<winsys::display::InputEvent> events;
    } sink;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 400;
    ASSERT_EQ(SDL_PushEvent(&motion), 1) << SDL_GetError();
    screen->poll_input(sink);
    ASSERT_EQ(sink.events.size(), 1u);
    ASSERT_TRUE(winsys::driver::deliver_screen_event(m->driver(), sink.events.front()));
    ASSERT_TRUE(m->driver().wait_idle().ok());
    m->driver().present();
    // The arrow's tip on the grey desktop, its white inside below it.
    EXPECT_EQ(screen->at(300, 400, 1024), 0xFF000000u);
    EXPECT_EQ(screen->at(301, 403, 1024), 0xFFFFFFFFu);
    EXPECT_EQ(screen->at(299, 400, 1024), m->machine().graphics().framebuffer().at(299, 400));
}

TEST_F(SdlScreenScenario, ShowsAZoomPassByPass) {
    ASSERT_TRUE(m->driver().start("PEER zoom").ok());
    const HWND zoomer = m->window("Zoomer");
    const RECT from = zoom_start(zoomer);
    const RECT to = m->rect(zoomer);
    for (int step = 0; step < 15; ++step) {
        const RECT frame = zoom_step(from, to, step);
        screen->watched.push_back(POINT{static_cast<INT>(frame.left - 1), static_cast<INT>((frame.top + frame.bottom) / 2)});
    }
    POINT click{5, 5};
    ClientToScreen(zoomer, &click);
    ASSERT_TRUE(m->driver().mouse_move(click.x, click.y).ok());
    screen->presents.clear();
    // Mid-way: eight frames trail each other.
    screen->write_after = 12;
    screen->write_to = kShots / "sdl_zoom_pass_11.png";
    ASSERT_TRUE(m->driver().click(click.x, click.y).ok());
    ASSERT_GE(screen->presents.size(), 23u);
    const auto& fb = m->machine().graphics().framebuffer();
    for (int step = 0; step < 15; ++step) {
        const POINT p = screen->watched[static_cast<std::size_t>(step)];
        const winsys::gdi::Pixel settled = fb.at(p.x, p.y);
        for (int pass = 0; pass < 23; ++pass) {
            const bool drawn = pass >= step && pass < step + 8;
            EXPECT_EQ(screen->presents[static_cast<std::size_t>(pass)][static_cast<std::size_t>(step)],
                      drawn ? (settled ^ 0x00FFFFFFu) : settled)
                << "step " << step << " pass " << pass;
        }
    }
}

} // namespace
} // namespace ordano::scenarios
