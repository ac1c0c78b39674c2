/*
 * Counts presents and keeps the last area, clipped to the framebuffer's bounds.
 */
#include "winsys/display/headless_screen.h"

namespace winsys::display {

void HeadlessScreen::present(const gdi::Framebuffer& framebuffer, const gdi::Box& area) {
    ++presents_;
    last_area_ = area.intersection(framebuffer.bounds());
}

} // namespace winsys::display
