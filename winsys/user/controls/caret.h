// The system's one caret: a solid or gray block owned by one window, drawn
// by inverting the window's pixels, so drawing it twice erases it. It does
// not blink: a still caret keeps screenshots and scripted runs repeatable.
// A window that repaints under its caret hides it around the painting.
#pragma once

#include "winsys/win16_types.h"

namespace winsys::user::controls {

class Caret {
  public:
    void create(HWND owner, bool gray, int width, int height);
    void destroy();
    // Hide and show nest: the caret shows when every hide is matched.
    bool hide(HWND hwnd);
    bool show(HWND hwnd);
    void set_position(int x, int y);
    POINT position() const { return position_; }
    HWND owner() const { return owner_; }
    bool visible() const { return drawn_; }
    UINT blink_time() const { return blink_time_; }
    void set_blink_time(UINT ms) { blink_time_ = ms; }

  private:
    void invert();

    HWND owner_ = 0;
    bool gray_ = false;
    int width_ = 0;
    int height_ = 0;
    POINT position_{0, 0};
    int hidden_ = 0; // hides not yet matched by shows
    bool drawn_ = false;
    UINT blink_time_ = 530;
};

} // namespace winsys::user::controls
