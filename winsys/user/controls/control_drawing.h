// The look of the controls, drawn with GDI in the colours of the system
// table: 3D frames, push button faces, check boxes, radio buttons, arrow
// boxes and scroll bars. One frame helper serves every raised or sunken box.
#pragma once

#include "winsys/user/controls/scroll_bar_geometry.h"
#include "winsys/win16_types.h"

#include <span>
#include <string_view>

namespace winsys::user::controls {

void fill_colour(HDC dc, const RECT& r, int system_colour);
// One-pixel lines: `top_left` along the top and left, `bottom_right` along
// the others, `width` rings deep.
void draw_3d_frame(HDC dc, RECT r, int top_left, int bottom_right, int width = 1);
// A rectangle outline in a system colour.
void draw_outline(HDC dc, const RECT& r, int system_colour);

// A push button: the black outline with its corners left out (two pixels
// deep for the default button), the raised face or the pressed one.
// Returns the face left for the text.
RECT draw_push_button(HDC dc, const RECT& r, bool pushed, bool is_default);

constexpr int kCheckBoxSize = 13;
// 0 clear, 1 checked (a cross), 2 indeterminate (grayed cross).
void draw_check_box(HDC dc, int x, int y, UINT state, bool pushed, bool enabled);
void draw_radio_button(HDC dc, int x, int y, bool checked, bool pushed, bool enabled);

enum class ArrowDirection { up, down, left, right };
// A raised (or pressed) button face with a solid triangle.
void draw_arrow_box(HDC dc, const RECT& r, ArrowDirection direction, bool pushed, bool enabled);
void draw_scroll_bar(HDC dc, const ScrollBarGeometry& g, ScrollPart pressed, bool enabled);

// Text with tabs expanded to `stops` (pixels from x; after the last, every
// `stops.back()` or eight average widths); returns the width drawn.
int draw_tabbed_text(HDC dc, int x, int y, std::string_view text, std::span<const int> stops, int default_tab);

} // namespace winsys::user::controls
