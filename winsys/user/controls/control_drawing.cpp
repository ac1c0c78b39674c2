/*
 * Paints the parts of the standard controls from filled rectangles in system colours, and writes
 * text with tab stops. The shapes come down to one-pixel lines and small fills, each a FillRect
 * with a system colour brush, so no pen or brush is selected into the DC. Later fills cover
 * earlier ones, which makes the order of painting part of the result: background first, then
 * frame, then mark or arrow. Rectangles are half-open, with right and bottom just outside the
 * painted area. Nothing is kept between calls; the caller passes in the pressed, checked and
 * enabled states each time.
 */
#include "winsys/user/controls/control_drawing.h"

#include "winsys/gdi/gdi_api.h"

#include <algorithm>

namespace winsys::user::controls {

namespace {

// GDI takes a system colour index plus one in place of a brush handle. The added one keeps colour
// 0 from looking like a null brush, and there is no brush object to delete afterwards.
HBRUSH system_brush(int colour) { return static_cast<HBRUSH>(colour + 1); }

// x1 is exclusive: x0 = 3 and x1 = 6 paint pixels 3, 4 and 5. An empty or reversed span paints
// nothing, so callers need not check for tiny boxes.
void hline(HDC dc, int x0, int x1, int y, int colour) {
    if (x1 <= x0) return;
    RECT r{static_cast<INT>(x0), static_cast<INT>(y), static_cast<INT>(x1), static_cast<INT>(y + 1)};
    FillRect(dc, &r, system_brush(colour));
}

void vline(HDC dc, int x, int y0, int y1, int colour) {
    if (y1 <= y0) return;
    RECT r{static_cast<INT>(x), static_cast<INT>(y0), static_cast<INT>(x + 1), static_cast<INT>(y1)};
    FillRect(dc, &r, system_brush(colour));
}

// Does not stop at an empty rectangle, so a small one can come out with its edges crossed.
void shrink(RECT& r, int by) {
    r.left = static_cast<INT>(r.left + by);
    r.top = static_cast<INT>(r.top + by);
    r.right = static_cast<INT>(r.right - by);
    r.bottom = static_cast<INT>(r.bottom - by);
}

} // namespace

void fill_colour(HDC dc, const RECT& r, int system_colour) { FillRect(dc, &r, system_brush(system_colour)); }

void draw_3d_frame(HDC dc, RECT r, int top_left, int bottom_right, int width) {
    // Stops early once a side is down to one pixel: a box 5 wide gets rings at widths 5 and 3,
    // even if more were asked for.
    for (int i = 0; i < width && r.right - r.left > 1 && r.bottom - r.top > 1; ++i) {
        hline(dc, r.left, r.right - 1, r.top, top_left);
        vline(dc, r.left, r.top, r.bottom - 1, top_left);
        // The top and left lines stop one pixel short, so the top-right and bottom-left corners
        // take the bottom_right colour.
        hline(dc, r.left, r.right, r.bottom - 1, bottom_right);
        vline(dc, r.right - 1, r.top, r.bottom - 1, bottom_right);
        shrink(r, 1);
    }
}

void draw_outline(HDC dc, const RECT& r, int system_colour) { draw_3d_frame(dc, r, system_colour, system_colour); }

RECT draw_push_button(HDC dc, const RECT& outer, bool pushed, bool is_default) {
    RECT r = outer;
    const int ring = is_default ? 2 : 1;
    for (int i = 0; i < ring; ++i) {
        // The corners stay unpainted, which rounds the button.
        hline(dc, r.left + 1, r.right - 1, r.top, COLOR_WINDOWFRAME);
        hline(dc, r.left + 1, r.right - 1, r.bottom - 1, COLOR_WINDOWFRAME);
        vline(dc, r.left, r.top + 1, r.bottom - 1, COLOR_WINDOWFRAME);
        vline(dc, r.right - 1, r.top + 1, r.bottom - 1, COLOR_WINDOWFRAME);
        shrink(r, 1);
    }
    fill_colour(dc, r, COLOR_BTNFACE);
    // The pressed face moves only its left and top edges, so its centre lies one pixel right of
    // and below the raised one. With a plain outline on {0, 0, 20, 10}, raised returns {3, 3, 17,
    // 7} and pressed returns {3, 3, 19, 9}; centred text shifts from (10, 5) to (11, 6).
    if (pushed) {
        draw_3d_frame(dc, r, COLOR_BTNSHADOW, COLOR_BTNFACE, 1);
        RECT face = r;
        face.left = static_cast<INT>(face.left + 2);
        face.top = static_cast<INT>(face.top + 2);
        return face;
    }
    draw_3d_frame(dc, r, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, 2);
    shrink(r, 2);
    return r;
}

void draw_check_box(HDC dc, int x, int y, UINT state, bool pushed, bool enabled) {
    RECT box{static_cast<INT>(x), static_cast<INT>(y), static_cast<INT>(x + kCheckBoxSize),
             static_cast<INT>(y + kCheckBoxSize)};
    fill_colour(dc, box, pushed ? COLOR_BTNFACE : COLOR_WINDOW);
    draw_outline(dc, box, enabled ? COLOR_WINDOWFRAME : COLOR_GRAYTEXT);
    if (state == 0) return;
    const int ink = state == 2 || !enabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
    // Both diagonals run from 1 to 11 inside the 13-pixel box, leaving the outline at 0 and 12
    // intact. They cross at i = 6.
    for (int i = 1; i < kCheckBoxSize - 1; ++i) {
        RECT a{static_cast<INT>(x + i), static_cast<INT>(y + i), static_cast<INT>(x + i + 1), static_cast<INT>(y + i + 1)};
        RECT b{static_cast<INT>(x + kCheckBoxSize - 1 - i), static_cast<INT>(y + i),
               static_cast<INT>(x + kCheckBoxSize - i), static_cast<INT>(y + i + 1)};
        fill_colour(dc, a, ink);
        fill_colour(dc, b, ink);
    }
}

void draw_radio_button(HDC dc, int x, int y, bool checked, bool pushed, bool enabled) {
    // A circle of 12 pixels drawn by rows: the half-widths of its outline.
    static constexpr int kHalf[12] = {2, 4, 5, 5, 6, 6, 6, 6, 5, 5, 4, 2};
    const int frame = enabled ? COLOR_WINDOWFRAME : COLOR_GRAYTEXT;
    for (int row = 0; row < 12; ++row) {
        const int h = kHalf[row];
        const int left = x + 6 - h;
        const int right = x + 6 + h;
        // The end rows are solid outline. Leaving here also keeps the neighbour lookups below from
        // reading outside the table.
        if (row == 0 || row == 11) {
            hline(dc, left, right, y + row, frame);
            continue;
        }
        const int above = kHalf[row - 1];
        const int below = kHalf[row + 1];
        hline(dc, left, right, y + row, pushed ? COLOR_BTNFACE : COLOR_WINDOW);
        // The outline: the row's ends and what the neighbours do not cover.
        const int inner = std::min(above, below);
        // The outline fills the step from this row's end to the narrower neighbour's. Row 1 has h
        // = 4 and inner = 2, giving pixels x + 2 and x + 3 on the left. Where inner equals h the
        // step is empty, so one pixel is added to keep the circle closed.
        hline(dc, left, x + 6 - inner + (inner == h ? 1 : 0), y + row, frame);
        hline(dc, x + 6 + inner - (inner == h ? 1 : 0), right, y + row, frame);
    }
    if (checked) {
        RECT dot{static_cast<INT>(x + 4), static_cast<INT>(y + 4), static_cast<INT>(x + 8), static_cast<INT>(y + 8)};
        fill_colour(dc, dot, enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    }
}

void draw_arrow_box(HDC dc, const RECT& r, ArrowDirection direction, bool pushed, bool enabled) {
    fill_colour(dc, r, COLOR_BTNFACE);
    draw_outline(dc, r, COLOR_WINDOWFRAME);
    RECT inner = r;
    shrink(inner, 1);
    if (pushed) draw_3d_frame(dc, inner, COLOR_BTNSHADOW, COLOR_BTNFACE, 1);
    else draw_3d_frame(dc, inner, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, 2);
    const int shift = pushed ? 1 : 0;
    const int cx = (r.left + r.right) / 2 + shift;
    const int cy = (r.top + r.bottom) / 2 + shift;
    // A quarter of the shorter side, but at least 2 so that the triangle keeps a visible slope.
    const int size = std::max(2, std::min(r.right - r.left, r.bottom - r.top) / 4);
    const int ink = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    // Line i is 2i + 1 pixels long and the tip is drawn first. A 16 by 16 box that is not pushed
    // has size 4 and centre (8, 8), so the up arrow grows from one pixel on row 6 to seven on row
    // 9.
    for (int i = 0; i < size; ++i) {
        switch (direction) {
        case ArrowDirection::up: hline(dc, cx - i, cx + i + 1, cy - size / 2 + i, ink); break;
        case ArrowDirection::down: hline(dc, cx - i, cx + i + 1, cy + size / 2 - i, ink); break;
        case ArrowDirection::left: vline(dc, cx - size / 2 + i, cy - i, cy + i + 1, ink); break;
        case ArrowDirection::right: vline(dc, cx + size / 2 - i, cy - i, cy + i + 1, ink); break;
        }
    }
}

void draw_scroll_bar(HDC dc, const ScrollBarGeometry& g, ScrollPart pressed, bool enabled) {
    fill_colour(dc, g.track, COLOR_SCROLLBAR);
    // The track's sides carry the bar's outline.
    if (g.vertical) {
        vline(dc, g.track.left, g.track.top, g.track.bottom, COLOR_WINDOWFRAME);
        vline(dc, g.track.right - 1, g.track.top, g.track.bottom, COLOR_WINDOWFRAME);
    } else {
        hline(dc, g.track.left, g.track.right, g.track.top, COLOR_WINDOWFRAME);
        hline(dc, g.track.left, g.track.right, g.track.bottom - 1, COLOR_WINDOWFRAME);
    }
    // The pressed page area runs from the track's end to the thumb. It is inverted before the
    // arrows and thumb are painted, so their fills cover any part of it that they overlap.
    if (pressed == ScrollPart::page_up || pressed == ScrollPart::page_down) {
        RECT part = g.track;
        if (g.vertical) {
            if (pressed == ScrollPart::page_up) part.bottom = g.thumb.top;
            else part.top = g.thumb.bottom;
        } else {
            if (pressed == ScrollPart::page_up) part.right = g.thumb.left;
            else part.left = g.thumb.right;
        }
        InvertRect(dc, &part);
    }
    draw_arrow_box(dc, g.up_arrow, g.vertical ? ArrowDirection::up : ArrowDirection::left,
                   pressed == ScrollPart::line_up, enabled);
    draw_arrow_box(dc, g.down_arrow, g.vertical ? ArrowDirection::down : ArrowDirection::right,
                   pressed == ScrollPart::line_down, enabled);
    // A disabled bar, or one whose thumb rectangle is empty, shows just the track and arrows.
    if (enabled && g.thumb.right > g.thumb.left && g.thumb.bottom > g.thumb.top) {
        fill_colour(dc, g.thumb, COLOR_BTNFACE);
        draw_outline(dc, g.thumb, COLOR_WINDOWFRAME);
        RECT inner = g.thumb;
        shrink(inner, 1);
        draw_3d_frame(dc, inner, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, 1);
    }
}

int draw_tabbed_text(HDC dc, int x, int y, std::string_view text, std::span<const int> stops, int default_tab) {
    int at = 0;
    std::size_t next_stop = 0;
    while (true) {
        const std::size_t tab = text.find('\t');
        // Without a tab the position is npos, and substr then yields the whole remaining text.
        const std::string_view run = text.substr(0, tab);
        if (!run.empty()) {
            TextOut(dc, x + at, y, run.data(), static_cast<int>(run.size()));
            at += LOWORD(GetTextExtent(dc, run.data(), static_cast<int>(run.size())));
        }
        if (tab == std::string_view::npos) return at;
        text.remove_prefix(tab + 1);
        while (next_stop < stops.size() && stops[next_stop] <= at) ++next_stop;
        // Stops at or before the text's end have been skipped, so text ending exactly on a stop
        // moves to the next one. The index does not go back, so the stops must be in ascending
        // order.
        if (next_stop < stops.size()) {
            at = stops[next_stop];
        } else {
            // A single stop doubles as the repeat interval; with none or several, default_tab is
            // used. With a step of 40, both 80 and 85 advance to 120. A step of zero or less
            // leaves the position alone and avoids dividing by zero.
            const int step = !stops.empty() && stops.size() == 1 ? stops[0] : default_tab;
            at = step > 0 ? (at / step + 1) * step : at;
        }
    }
}

} // namespace winsys::user::controls
