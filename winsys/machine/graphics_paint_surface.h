// What the window layer paints with, over the machine's graphics system:
// window DCs clipped to what is visible, class-brush backgrounds and the
// pixels ScrollWindow moves.
#pragma once

#include "winsys/gdi/graphics_system.h"
#include "winsys/user/paint_surface.h"

namespace winsys {

class GraphicsPaintSurface final : public user::PaintSurface {
  public:
    explicit GraphicsPaintSurface(gdi::GraphicsSystem& graphics) : graphics_(graphics) {}

    HDC create_window_dc(POINT origin, const user::RectList& clip, HWND owner) override;
    void release_dc(HDC dc) override;
    void fill_background(HDC dc, const RECT& area, HBRUSH brush) override;
    void move_pixels(const RECT& area, int dx, int dy, const user::RectList& clip) override;

  private:
    gdi::GraphicsSystem& graphics_;
};

} // namespace winsys
