/*
 * Keeps the caret's place, size and hide count, and draws it by inverting pixels in its owner. One
 * routine both draws and erases, and drawn_ records which comes next, so changes to the place or
 * owner erase first. Hides and shows are counted, and the block appears when the count is back at
 * 0 and the owner is visible.
 */
#include "winsys/user/controls/caret.h"

#include "winsys/gdi/gdi_api.h"
#include "winsys/user/paint_api.h"
#include "winsys/user/window_api.h"

namespace winsys::user::controls {

void Caret::invert() {
    // With no live owner nothing is drawn, and drawn_ stays as it was.
    if (owner_ == 0 || !IsWindow(owner_)) return;
    HDC dc = GetDC(owner_);
    if (dc == 0) return;
    RECT r{static_cast<INT>(position_.x), static_cast<INT>(position_.y), static_cast<INT>(position_.x + width_),
           static_cast<INT>(position_.y + height_)};
    InvertRect(dc, &r);
    ReleaseDC(owner_, dc);
    drawn_ = !drawn_;
}

void Caret::create(HWND owner, bool gray, int width, int height) {
    destroy();
    owner_ = owner;
    gray_ = gray;
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    // So the first show() draws it; a hide, hide, show after that leaves the count at 1 and the
    // caret hidden.
    hidden_ = 1; // a new caret starts hidden
    drawn_ = false;
}

void Caret::destroy() {
    if (drawn_) invert();
    owner_ = 0;
    drawn_ = false;
    hidden_ = 0;
}

bool Caret::hide(HWND hwnd) {
    if (owner_ == 0 || (hwnd != 0 && hwnd != owner_)) return false;
    if (drawn_) invert();
    ++hidden_;
    return true;
}

bool Caret::show(HWND hwnd) {
    if (owner_ == 0 || (hwnd != 0 && hwnd != owner_)) return false;
    if (hidden_ > 0) --hidden_;
    if (hidden_ == 0 && !drawn_ && IsWindowVisible(owner_)) invert();
    return true;
}

void Caret::set_position(int x, int y) {
    if (owner_ == 0) return;
    const bool was = drawn_;
    // Must run before position_ changes, or the old block would stay on the screen.
    if (was) invert();
    position_ = {static_cast<INT>(x), static_cast<INT>(y)};
    if (was) invert();
}

} // namespace winsys::user::controls
