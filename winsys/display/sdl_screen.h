// The screen as an SDL2 window of the machine's screen size: presents the
// framebuffer and turns mouse, keyboard and the window's close button into
// input events. Opening fails softly (with the reason) where no display is.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "winsys/display/screen.h"
#include "winsys/base/context/result.h"

namespace winsys::display {

// Why a window would be seen by nobody, before SDL is asked: no DISPLAY or
// WAYLAND_DISPLAY, or SDL_VIDEODRIVER naming a driver that draws nowhere.
// Empty where a window can be seen (or SDL_VIDEODRIVER names another driver).
std::optional<std::string> missing_display();

class SdlScreen final : public Screen {
  public:
    // `visible`: refuse SDL's offscreen and dummy drivers too, the fallbacks
    // where a window would run unseen until killed.
    static Result<std::unique_ptr<SdlScreen>, std::string> open(int width, int height, const std::string& title,
                                                                bool visible = false);
    ~SdlScreen() override;
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    void present(const gdi::Framebuffer& framebuffer, const gdi::Box& area) override;
    void poll_input(InputSink& sink) override;
    std::string_view kind() const override { return "sdl"; }
    bool visible() const override { return true; }
    // Drawn over the framebuffer in the window (the host's pointer is hidden
    // over it); moving it uploads only the two small boxes it left and took.
    void show_cursor(const gdi::Framebuffer& framebuffer, const std::optional<CursorOverlay>& cursor) override;

    // The window's pixels as last presented, read back (for checks under a virtual display).
    Result<std::vector<gdi::Pixel>, std::string> read_back() const;

  private:
    struct Handles;
    explicit SdlScreen(std::unique_ptr<Handles> handles);
    // Copies `area` of the framebuffer (with the cursor over it) into the texture.
    void upload(const gdi::Framebuffer& framebuffer, const gdi::Box& area);
    void render();
    std::unique_ptr<Handles> handles_;
};

} // namespace winsys::display
