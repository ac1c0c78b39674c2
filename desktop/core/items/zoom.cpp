#include "desktop/core/items/zoom.h"

namespace ordano::desktop {

namespace {

// How long each pass stands on a screen a person sees.
constexpr UINT kPassMilliseconds = 12;

void invert_frame(HDC dc, const RECT& r) {
    RECT outer = r;
    InflateRect(&outer, 2, 2);
    const RECT strips[] = {{outer.left, outer.top, outer.right, r.top},
                           {outer.left, r.bottom, outer.right, outer.bottom},
                           {outer.left, r.top, r.left, r.bottom},
                           {r.right, r.top, outer.right, r.bottom}};
    for (const RECT& strip : strips) InvertRect(dc, &strip);
}

RECT to_screen(HWND window, RECT r) {
    POINT a{r.left, r.top};
    POINT b{r.right, r.bottom};
    if (window != 0) {
        ClientToScreen(window, &a);
        ClientToScreen(window, &b);
    }
    return RECT{a.x, a.y, b.x, b.y};
}

} // namespace

std::array<RECT, 15> zoom_steps(const RECT& from, const RECT& to) {
    std::array<RECT, 15> steps{};
    const int fx = (from.left + from.right) / 2, fy = (from.top + from.bottom) / 2;
    const int tx = (to.left + to.right) / 2, ty = (to.top + to.bottom) / 2;
    const int fw = (from.right - from.left) / 2, fh = (from.bottom - from.top) / 2;
    const int tw = (to.right - to.left) / 2, th = (to.bottom - to.top) / 2;
    for (int i = 0; i < 15; ++i) {
        // The centre moves a fifteenth of the way a step, each half-size a thirtieth of the size difference.
        const int cx = fx + (tx - fx) * (i + 1) / 15;
        const int cy = fy + (ty - fy) * (i + 1) / 15;
        const int w = fw + (2 * (tw - fw)) * (i + 1) / 30;
        const int h = fh + (2 * (th - fh)) * (i + 1) / 30;
        steps[i] = RECT{static_cast<INT>(cx - w), static_cast<INT>(cy - h), static_cast<INT>(cx + w),
                        static_cast<INT>(cy + h)};
    }
    return steps;
}

void zoom_screen(const RECT& from, const RECT& to) {
    const auto steps = zoom_steps(from, to);
    HDC screen = GetDC(0);
    for (int pass = 0; pass < 23; ++pass) {
        if (pass < 15) invert_frame(screen, steps[pass]);
        if (pass > 7) invert_frame(screen, steps[pass - 8]);
        PresentScreen(kPassMilliseconds);
    }
    ReleaseDC(0, screen);
}

void zoom(HWND from_window, const RECT& from, HWND to_window, const RECT& to) {
    zoom_screen(to_screen(from_window, from), to_screen(to_window, to));
}

} // namespace ordano::desktop
