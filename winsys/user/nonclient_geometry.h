// Where the frame, caption, menu bar and scroll bars of a window lie. The one
// place that turns a window rectangle into its client rectangle (for
// WM_NCCALCSIZE and GetClientRect) and answers hit tests, so what the frame
// painter draws and what input sees agree.
#pragma once

#include "winsys/user/rect_math.h"
#include "winsys/win16_types.h"

namespace winsys::user {

// Sizes in pixels (the system metrics the frame is drawn with).
struct FrameMetrics {
    int caption_height = 20;  // SM_CYCAPTION
    int border = 1;           // SM_CXBORDER / SM_CYBORDER
    int thick_frame = 4;      // SM_CXFRAME / SM_CYFRAME
    int dialog_frame = 4;     // SM_CXDLGFRAME / SM_CYDLGFRAME
    int vscroll_width = 16;   // SM_CXVSCROLL
    int hscroll_height = 16;  // SM_CYHSCROLL
    int menu_height = 18;     // SM_CYMENU
    int icon_size = 32;       // SM_CXICON / SM_CYICON
    int size_button = 18;     // caption buttons: SM_CXSIZE
};

struct FrameInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What decides a window's frame.
struct FrameShape {
    DWORD style = 0;
    bool has_menu = false;
    bool vscroll = false; // the vertical bar is shown
    bool hscroll = false;
    bool minimized = false;
};

int frame_width(const FrameShape& shape, const FrameMetrics& m);
FrameInsets frame_insets(const FrameShape& shape, const FrameMetrics& m);
RECT client_from_window(const RECT& window, const FrameShape& shape, const FrameMetrics& m);

// The caption bar, menu bar and the scroll bars, in the same coordinates as
// `window`; empty when the window has none. With both bars the square at
// their corner belongs to neither.
RECT caption_rect(const RECT& window, const FrameShape& shape, const FrameMetrics& m);
RECT menu_bar_rect(const RECT& window, const FrameShape& shape, const FrameMetrics& m);
RECT vscroll_rect(const RECT& window, const FrameShape& shape, const FrameMetrics& m);
RECT hscroll_rect(const RECT& window, const FrameShape& shape, const FrameMetrics& m);

// The platform's HT* value for a point in the same coordinates as `window`.
LRESULT hit_test(const RECT& window, const FrameShape& shape, const FrameMetrics& m, POINT p);

} // namespace winsys::user
