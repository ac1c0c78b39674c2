/*
 * Converts dialog units and point sizes to pixels, with one rounding helper behind every
 * conversion.
 */
#include "winsys/user/dialogs/dialog_units.h"

namespace winsys::user::dialogs {

namespace {

constexpr int kScreenDpi = 96;

// a * b / c rounded half away from zero, as the platform's MulDiv does.
int mul_div(int a, int b, int c) {
    // The wide product cannot overflow before the division. For example, 5 units at a width of 7
    // give (35 + 2) / 4 = 9.
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

} // namespace

int dialog_x_to_pixels(int x, BaseUnits base) { return mul_div(x, base.x, 4); }
int dialog_y_to_pixels(int y, BaseUnits base) { return mul_div(y, base.y, 8); }

RECT map_dialog_rect(const RECT& units, BaseUnits base) {
    return RECT{static_cast<INT>(dialog_x_to_pixels(units.left, base)),
                static_cast<INT>(dialog_y_to_pixels(units.top, base)),
                static_cast<INT>(dialog_x_to_pixels(units.right, base)),
                static_cast<INT>(dialog_y_to_pixels(units.bottom, base))};
}

// 8 points give 768 / 72, rounded to 11 and returned as -11.
int font_height_for_points(int points) { return -mul_div(points, kScreenDpi, 72); }

} // namespace winsys::user::dialogs
