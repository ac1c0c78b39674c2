/*
 * Passes painting requests on to graphics_, turning rectangles into boxes and rectangle lists into
 * clip regions on the way.
 */
#include "winsys/machine/graphics_paint_surface.h"

#include "winsys/gdi/painter.h"
#include "winsys/gdi/gdi_types.h"

namespace winsys {

namespace {

gdi::Region region_of(const user::RectList& rects) {
    gdi::Region region;
    // Uniting the boxes makes overlapping rectangles count once.
    for (const RECT& rect : rects) region.unite(gdi::Box::from_rect(rect));
    return region;
}

} // namespace

HDC GraphicsPaintSurface::create_window_dc(POINT origin, const user::RectList& clip, HWND owner) {
    // Without an owner the DC is for the whole screen, and origin and clip go unused.
    if (owner == 0) return graphics_.create_screen_dc();
    return graphics_.create_window_dc(origin, region_of(clip), owner);
}

void GraphicsPaintSurface::release_dc(HDC dc) { graphics_.release_dc(dc); }

void GraphicsPaintSurface::fill_background(HDC dc, const RECT& area, HBRUSH brush) {
    const gdi::DeviceContext* context = graphics_.dc(dc);
    auto resolved = graphics_.resolve_brush(brush);
    // Nothing is painted when either the DC or the brush cannot be resolved.
    if (context == nullptr || !resolved) return;
    gdi::Painter(graphics_, *context).fill(gdi::Box::from_rect(area), *resolved, R2_COPYPEN);
}

void GraphicsPaintSurface::move_pixels(const RECT& area, int dx, int dy, const user::RectList& clip) {
    graphics_.scroll_pixels(gdi::Box::from_rect(area), dx, dy, region_of(clip));
}

} // namespace winsys
