// A device context: where it draws (an origin and a clip in screen
// coordinates, given by the window layer) and the drawing state the GDI
// calls change. The clip is already what is visible; GDI only intersects.
#pragma once

#include <vector>

#include "winsys/gdi/gdi_types.h"
#include "winsys/gdi/region.h"

namespace winsys::gdi {

struct DrawingState {
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    COLORREF text_colour = RGB(0, 0, 0);
    COLORREF background_colour = RGB(255, 255, 255);
    int background_mode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT text_align = TA_LEFT | TA_TOP;
    POINT position{0, 0}; // MoveTo / LineTo current position, logical
};

struct DeviceContext {
    HWND owner = 0;       // 0 for the screen DC
    bool screen = false;  // GetDC(NULL): above every window
    POINT origin{0, 0};   // screen position of logical (0, 0)
    Region clip;          // screen coordinates
    DrawingState state;
    std::vector<DrawingState> saved; // SaveDC stack
};

} // namespace winsys::gdi
