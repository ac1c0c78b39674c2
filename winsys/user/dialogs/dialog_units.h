// Dialog units: a template measures its dialog and controls in quarters of
// the dialog font's average character width and eighths of its height.
#pragma once

#include "winsys/win16_types.h"

namespace winsys::user::dialogs {

struct BaseUnits {
    int x = 8;  // average character width, pixels
    int y = 16; // character height, pixels
};

// x * base.x / 4 and y * base.y / 8, rounded to the nearest pixel.
RECT map_dialog_rect(const RECT& units, BaseUnits base);
int dialog_x_to_pixels(int x, BaseUnits base);
int dialog_y_to_pixels(int y, BaseUnits base);

// The font height (negative: the character height) of a point size on the
// 96-dot-per-inch screen.
int font_height_for_points(int points);

} // namespace winsys::user::dialogs
