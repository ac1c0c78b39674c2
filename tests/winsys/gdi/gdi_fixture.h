// A small machine screen with the graphics installed in a task context, so
// the Win16 calls run as they do inside a task.
#pragma once

#include <gtest/gtest.h>

#include "winsys/gdi/gdi_api.h"
#include "winsys/gdi/graphics_system.h"
#include "winsys/base/context/task_context.h"

namespace ordano::testing {

class GdiFixture : public ::testing::Test {
  protected:
    GdiFixture() : graphics(kWidth, kHeight), context_(context_for(graphics)), scope_(context_) {}

    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    // A window-style DC at `origin` clipped to `clip` (screen coordinates).
    HDC window_dc(POINT origin, const winsys::gdi::Region& clip) { return graphics.create_window_dc(origin, clip, 0x42); }
    HDC whole_screen_dc() { return graphics.create_screen_dc(); }

    winsys::gdi::Pixel pixel(int x, int y) const { return graphics.framebuffer().at(x, y); }
    COLORREF colour(int x, int y) const { return winsys::gdi::to_colorref(pixel(x, y)); }
    std::vector<winsys::gdi::Pixel> snapshot() const {
        auto pixels = graphics.framebuffer().pixels();
        return {pixels.begin(), pixels.end()};
    }
    // Paints a pattern so that every pixel differs from its neighbours.
    void paint_noise() {
        auto& fb = graphics.framebuffer();
        for (int y = 0; y < fb.height(); ++y)
            for (int x = 0; x < fb.width(); ++x)
                fb.at(x, y) = winsys::gdi::kOpaque | static_cast<winsys::gdi::Pixel>((x * 7919 + y * 104729) & 0xFFFFFF);
    }
    // Pixels of colour `c` within `box` (screen).
    int count(COLORREF c, const winsys::gdi::Box& box) const {
        int n = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) n += colour(x, y) == c ? 1 : 0;
        return n;
    }
    // The smallest box holding every pixel that is not `background`.
    winsys::gdi::Box ink_bounds(COLORREF background) const {
        winsys::gdi::Box bounds;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (colour(x, y) != background) bounds = bounds.bounding_union({x, y, x + 1, y + 1});
        return bounds;
    }

    winsys::gdi::GraphicsSystem graphics;

  private:
    static winsys::kernel::TaskContext context_for(winsys::gdi::GraphicsSystem& system) {
        winsys::kernel::TaskContext context;
        context.gdi = &system;
        return context;
    }
    winsys::kernel::TaskContext context_;
    winsys::kernel::ScopedTaskContext scope_;
};

} // namespace ordano::testing
