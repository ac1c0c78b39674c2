// The window management the user does with the mouse, and the drawing of
// what the system owns on the screen: frames and captions, minimized
// windows as icons with their titles, the desktop background. It plugs into
// the window layer's hooks for its lifetime (one per window system).
#pragma once

#include <map>

#include "winsys/user/nonclient/frame_painter.h"
#include "winsys/user/window_system.h"

namespace winsys::user::nonclient {

class WindowManager {
  public:
    explicit WindowManager(WindowSystem& windows);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Repaints the desktop where no window covers `screen`, icon titles included.
    void paint_desktop(const RECT& screen);
    // Where a minimized window's title goes (screen coordinates; empty for none).
    RECT icon_title_rect(HWND hwnd) const;
    FrameLook look_of(HWND hwnd) const;

  private:
    void paint_frame(HWND hwnd);
    void paint_icon(HWND hwnd);
    void paint_icon_title(HWND hwnd);
    bool nonclient_mouse(HWND hwnd, UINT message, WPARAM hit, LPARAM point);
    bool system_command(HWND hwnd, WPARAM command, LPARAM point);
    void draw_look(HWND hwnd, const FrameLook& look, bool bar_only);
    // Screen area of `box` that no visible top-level window above `below` covers
    // (below 0: above the desktop, so every window counts).
    RectList uncovered(const RECT& box, HWND below) const;

    void track_frame(HWND hwnd, LRESULT hit, POINT start);
    void track_caption_button(HWND hwnd, LRESULT hit);
    // `bar` is SB_VERT or SB_HORZ.
    void track_scroll_bar(HWND hwnd, int bar, POINT start);

    WindowSystem& windows_;
    std::map<HWND, RECT> icon_titles_; // drawn titles, to erase when the icon goes
};

} // namespace winsys::user::nonclient
