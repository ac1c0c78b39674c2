// The screen as an SDL2 window of the machine's screen size: presents the
// framebuffer and turns mouse, keyboard and the window's close button into
// input events. Opening fails softly (with the reason) where no display is.
#pragma once

#include <memory>
#include <string>

#include "winsys/display/screen.h"
#include "winsys/base/context/result.h"

namespace winsys::display {

class SdlScreen final : public Screen {
  public:
    static Result<std::unique_ptr<SdlScreen>, std::string> open(int width, int height, const std::string& title);
    ~SdlScreen() override;
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    void present(const gdi::Framebuffer& framebuffer, const gdi::Box& area) override;
    void poll_input(InputSink& sink) override;
    std::string_view kind() const override { return "sdl"; }

    // The window's pixels as last presented, read back (for checks under a virtual display).
    Result<std::vector<gdi::Pixel>, std::string> read_back() const;

  private:
    struct Handles;
    explicit SdlScreen(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
};

} // namespace winsys::display
