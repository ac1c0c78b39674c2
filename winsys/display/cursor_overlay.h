// The mouse cursor as a screen shows it: the platform's current cursor
// picture (colours, transparent pixels, pixels that invert the screen) with
// its hot spot at the mouse position, drawn over the framebuffer's pixels
// but never into them, so moving it needs no repaint of any window.
#pragma once

#include <vector>

#include "winsys/gdi/framebuffer.h"
#include "winsys/kernel/resources/resource_image.h"
#include "winsys/win16_types.h"

namespace winsys::display {

struct CursorOverlay {
    HCURSOR handle = 0;              // which cursor the picture is
    resources::IconImage picture;
    POINT at{};                      // the mouse position (screen)

    // The screen box the picture covers (its hot spot at `at`), not cut to the screen.
    gdi::Box box() const;
    bool operator==(const CursorOverlay& other) const {
        return handle == other.handle && at.x == other.at.x && at.y == other.at.y;
    }
};

// The pixels of `area` (cut to the screen) as shown with the cursor over
// them, row by row.
std::vector<gdi::Pixel> compose_cursor(const gdi::Framebuffer& framebuffer, const gdi::Box& area,
                                       const CursorOverlay& cursor);

// Draws the cursor into `framebuffer` (a copy, for a screenshot).
void draw_cursor(gdi::Framebuffer& framebuffer, const CursorOverlay& cursor);

} // namespace winsys::display
