// Draws a window's non-client area, in the look of the 3.1 desktop, into a
// DC whose (0,0) is the window's top-left corner: the frame, the caption
// with its system-menu box, minimize and maximize buttons and title, the
// menu bar's background and the scroll bars. Geometry comes from
// the same functions the window layer hit-tests with.
#pragma once

#include <string>

#include "winsys/user/nonclient_geometry.h"
#include "winsys/user/window.h"

namespace winsys::user::nonclient {

// A caption button drawn pressed while the mouse holds it down.
enum class CaptionButton { none, minimize, maximize };

struct FrameLook {
    int width = 0;
    int height = 0;
    FrameShape shape;
    FrameMetrics metrics;
    std::string title;
    bool active = false;
    ScrollState vertical;       // used when shape.vscroll
    int vertical_thumb_pos = 0; // the tracking position while the thumb is dragged
    ScrollState horizontal;     // used when shape.hscroll
    int horizontal_thumb_pos = 0;
    CaptionButton pressed = CaptionButton::none;
};

// The caption buttons' rectangles in window coordinates (empty when absent).
RECT system_menu_box(const FrameLook& look);
RECT minimize_button(const FrameLook& look);
RECT maximize_button(const FrameLook& look);

void paint_frame(HDC dc, const FrameLook& look);
// Only the scroll bars (while a thumb moves), and the square where they meet.
void paint_scroll_bars(HDC dc, const FrameLook& look);

} // namespace winsys::user::nonclient
