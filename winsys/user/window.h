// One window's record. Rectangles are kept relative to the parent's client
// area (the screen for top-level windows), as the platform positions them.
#pragma once

#include "winsys/user/rect_math.h"
#include "winsys/user/user_types.h"

#include <string>
#include <utility>
#include <vector>

namespace winsys::user {

struct WindowClass;

struct ScrollState {
    INT min = 0;
    INT max = 0;
    INT pos = 0;
    INT track = 0;      // the thumb while it is dragged (SB_THUMBTRACK)
    bool shown = false; // the bar takes room from the client area
};

struct Window {
    HWND handle = 0;
    WindowClass* window_class = nullptr;
    std::string text;
    DWORD style = 0;
    DWORD ex_style = 0;
    HTASK task = 0;        // the task whose queue gets its messages
    HINSTANCE instance = 0;
    HWND parent = 0;       // children only
    HWND owner = 0;        // owned top-level windows only
    WORD id = 0;           // a child's id; a top-level window's menu
    WNDPROC procedure = nullptr;
    std::vector<BYTE> extra;
    std::vector<std::pair<std::string, HANDLE>> properties;
    std::vector<HWND> children; // top of the Z-order first

    RECT rect{};           // window rectangle, parent client coordinates
    RECT client{};         // client rectangle, parent client coordinates
    RECT normal_rect{};    // where SW_RESTORE puts it back
    bool has_icon_place = false;
    POINT icon_place{};

    // Painting: the part of the client area to repaint (bounding rectangle,
    // client coordinates), whether WM_ERASEBKGND is owed, whether the frame is.
    RECT update{};
    bool erase_pending = false;
    bool frame_pending = false;
    bool painting = false; // between BeginPaint and EndPaint

    ScrollState vertical;
    ScrollState horizontal;

    bool destroying = false;
};

} // namespace winsys::user
