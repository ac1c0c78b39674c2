// The screen of `win --headless` and of tests: nothing is shown and no
// input arrives from it (the scripted driver feeds the input queue itself).
#pragma once

#include "winsys/display/screen.h"

namespace winsys::display {

class HeadlessScreen final : public Screen {
  public:
    void present(const gdi::Framebuffer& framebuffer, const gdi::Box& area) override;
    void poll_input(InputSink& sink) override {}
    std::string_view kind() const override { return "headless"; }

    int presents() const { return presents_; }
    gdi::Box last_area() const { return last_area_; }

  private:
    int presents_ = 0;
    gdi::Box last_area_;
};

} // namespace winsys::display
