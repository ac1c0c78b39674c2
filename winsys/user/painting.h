// Update regions, WM_PAINT, BeginPaint/EndPaint, window DCs and ScrollWindow.
// A window's update area is kept as one bounding rectangle in client
// coordinates (what GetUpdateRect and rcPaint report); drawing through a DC
// is clipped to what of the window is visible. The pixels themselves are the
// paint surface's, which the graphics side provides.
#pragma once

#include "winsys/user/paint_surface.h"
#include "winsys/user/window_tree.h"

namespace winsys::user {

class WindowSystem;

class Painting {
  public:
    explicit Painting(WindowSystem& windows);
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;

    void set_surface(PaintSurface* surface) { surface_ = surface; }
    PaintSurface* surface() const { return surface_; }

    void invalidate(HWND hwnd, const RECT* client_area, bool erase);
    void validate(HWND hwnd, const RECT* client_area);
    bool update_rect(HWND hwnd, RECT* out, bool erase);
    bool update_window(HWND hwnd);
    HDC begin_paint(HWND hwnd, PAINTSTRUCT& ps);
    void end_paint(HWND hwnd, const PAINTSTRUCT& ps);
    HDC get_dc(HWND hwnd, bool whole_window);
    int release_dc(HWND hwnd, HDC dc);
    void scroll_window(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);
    bool needs_paint(const Window& w) const;

    // What a window left uncovered (screen coordinates) is repainted by the
    // windows now seen there, and the desktop.
    void expose(const RECT& screen, HWND except);
    // The window and its descendants, client and frame.
    void invalidate_whole(HWND hwnd);
    void mark_update(Window& w, const RECT& client_area, bool erase);
    // The frame is drawn again the next time the window paints.
    void mark_frame(Window& w);

  private:
    void erase_background(HWND hwnd, HDC dc);

    WindowSystem& windows_;
    WindowTree& tree_;
    PaintSurface* surface_ = nullptr;
};

// A DC of a window (or, for 0, the screen), released when it goes.
class WindowDc {
  public:
    WindowDc(Painting& painting, HWND hwnd, bool whole_window)
        : painting_(painting), hwnd_(hwnd), dc_(painting.get_dc(hwnd, whole_window)) {}
    ~WindowDc() {
        if (dc_ != 0) painting_.release_dc(hwnd_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    HDC dc() const { return dc_; }

  private:
    Painting& painting_;
    HWND hwnd_;
    HDC dc_;
};

} // namespace winsys::user
