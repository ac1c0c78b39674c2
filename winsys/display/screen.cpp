/*
 * Forwards the framebuffer's taken dirty area, or does nothing without one.
 */
#include "winsys/display/screen.h"

namespace winsys::display {

void present_changes(Screen& screen, gdi::Framebuffer& framebuffer) {
    if (auto dirty = framebuffer.take_dirty()) screen.present(framebuffer, *dirty);
}

} // namespace winsys::display
