// What the window layer needs from the graphics side to paint: device
// contexts for a window's area, clipped to what of it is visible, background
// fills with a class brush, and moving pixels for ScrollWindow. The graphics
// system provides it; a headless test can provide a recording one.
#pragma once

#include "winsys/user/rect_math.h"
#include "winsys/win16_types.h"

namespace winsys::user {

class PaintSurface {
  public:
    virtual ~PaintSurface() = default;

    // A DC whose logical (0,0) lies at `origin` on the screen, drawing only
    // inside `clip` (screen coordinates). `owner` is 0 for the screen DC.
    virtual HDC create_window_dc(POINT origin, const RectList& clip, HWND owner) = 0;
    virtual void release_dc(HDC dc) = 0;
    // Fills `area` (the DC's coordinates) with a brush; brush values
    // 1..kSystemColourBrushes stand for system colour (value - 1).
    virtual void fill_background(HDC dc, const RECT& area, HBRUSH brush) = 0;
    // Moves the screen pixels of `area` by (dx, dy), writing only inside `clip`.
    virtual void move_pixels(const RECT& area, int dx, int dy, const RectList& clip) = 0;
};

// Class brushes at or below this are a system colour index + 1.
constexpr HBRUSH kSystemColourBrushes = 32;

} // namespace winsys::user
