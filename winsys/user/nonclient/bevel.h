// The 3D pieces the frame is built of, drawn with system colours into a DC:
// solid bands, raised (or pressed) buttons and the black arrow triangles
// of the caption buttons and scroll arrows.
#pragma once

#include "winsys/win16_types.h"

namespace winsys::user::nonclient {

enum class Arrow { up, down, left, right };

// Fills `area` with system colour `colour_index` (COLOR_x).
void fill_system(HDC dc, const RECT& area, int colour_index);
void fill_system(HDC dc, int left, int top, int right, int bottom, int colour_index);
// A one-pixel WindowFrame outline along the inside of `area`.
void outline(HDC dc, const RECT& area);

// A ButtonFace button with a highlight on the top and left edges and two
// shadow lines bottom and right; pressed, it shows one shadow line top-left.
void raised_button(HDC dc, const RECT& area, bool pressed);
// A solid triangle pointing `direction`, centred in `area`, `size` rows tall.
void arrow(HDC dc, const RECT& area, Arrow direction, int size, int colour_index, int shift = 0);

} // namespace winsys::user::nonclient
