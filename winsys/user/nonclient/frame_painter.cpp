/*
 * Paints a window's frame from the values in a FrameLook. paint_frame runs the border, caption,
 * menu bar and scroll bars in turn, and each step works out its own rectangles and skips a part
 * that has no area. The caption painter and the three button functions all start from
 * caption_band, so the buttons are drawn exactly where those functions report them.
 * paint_scroll_bars depends on no earlier step and can therefore run alone.
 */
#include "winsys/user/nonclient/frame_painter.h"

#include "winsys/gdi/gdi_api.h"
#include "winsys/user/nonclient/bevel.h"
#include "winsys/user/nonclient/scroll_bar_layout.h"
#include "winsys/user/window_constants.h"

namespace winsys::user::nonclient {

namespace {

RECT whole(const FrameLook& look) {
    return RECT{0, 0, static_cast<INT>(look.width), static_cast<INT>(look.height)};
}

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so a plain non-zero test would also
// accept a window that has only a border.
bool has_caption(const FrameLook& look) { return (look.shape.style & WS_CAPTION) == WS_CAPTION; }

// The caption less the line under it.
RECT caption_band(const FrameLook& look) {
    RECT cap = caption_rect(whole(look), look.shape, look.metrics);
    // The bottom edge is exclusive, so after this cap.bottom is the row of the line itself;
    // paint_caption draws it there.
    if (!is_empty(cap)) cap.bottom = static_cast<INT>(cap.bottom - 1);
    return cap;
}

// Builds the frame from outside in: an outline, a coloured band, then a second outline on the
// innermost frame pixel. With f = 4 and a width of 100, the outlines' left columns are 0 and 3 and
// the band fills columns 1 and 2.
void paint_border(HDC dc, const FrameLook& look) {
    const RECT all = whole(look);
    const int f = frame_width(look.shape, look.metrics);
    if (f <= 0) return;
    outline(dc, all);
    // At one pixel the outer outline is the whole frame; an inner one would fall on the same
    // pixels.
    if (f == 1) return;
    const bool thick = (look.shape.style & WS_THICKFRAME) != 0;
    const int band = thick ? (look.active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                           : (look.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const int w = look.width;
    const int h = look.height;
    // The top and bottom strips take the full width between the outlines, and the side strips fill
    // only the height left between them. At f = 2 all four are empty and fill_system drops them.
    fill_system(dc, 1, 1, w - 1, f - 1, band);
    fill_system(dc, 1, h - f + 1, w - 1, h - 1, band);
    fill_system(dc, 1, f - 1, f - 1, h - f + 1, band);
    fill_system(dc, w - f + 1, f - 1, w - 1, h - f + 1, band);
    outline(dc, RECT{static_cast<INT>(f - 1), static_cast<INT>(f - 1), static_cast<INT>(w - f + 1),
                     static_cast<INT>(h - f + 1)});
    if (!thick) return;
    // The notches that mark where the corners of a sizing frame begin.
    const int corner = look.metrics.caption_height + f - 1;
    // The test keeps the second notch from landing left of the first. With a caption height of 20
    // and f = 4, corner is 23: a width of 47 puts both notches on column 23, and a width of 46
    // gets none.
    if (w > 2 * corner) {
        fill_system(dc, corner, 0, corner + 1, f, COLOR_WINDOWFRAME);
        fill_system(dc, w - corner - 1, 0, w - corner, f, COLOR_WINDOWFRAME);
        fill_system(dc, corner, h - f, corner + 1, h, COLOR_WINDOWFRAME);
        fill_system(dc, w - corner - 1, h - f, w - corner, h, COLOR_WINDOWFRAME);
    }
    // Height is tested apart from width, so a wide but low window still gets its top and bottom
    // notches.
    if (h > 2 * corner) {
        fill_system(dc, 0, corner, f, corner + 1, COLOR_WINDOWFRAME);
        fill_system(dc, 0, h - corner - 1, f, h - corner, COLOR_WINDOWFRAME);
        fill_system(dc, w - f, corner, w, corner + 1, COLOR_WINDOWFRAME);
        fill_system(dc, w - f, h - corner - 1, w, h - corner, COLOR_WINDOWFRAME);
    }
}

void paint_system_menu_box(HDC dc, const RECT& box) {
    fill_system(dc, box, COLOR_BTNFACE);
    fill_system(dc, box.right - 1, box.top, box.right, box.bottom, COLOR_WINDOWFRAME);
    // The bar: a white slot with a dark outline and a shadow below it.
    const int bar_width = (width(box) - 1) * 2 / 3;
    // The box's last column is the divider, so the bar is centred in width - 1. A box 19 wide and
    // 18 high at (0,0) gives a bar 12 wide with left 3 and top 7.
    const int left = box.left + (width(box) - 1 - bar_width) / 2;
    const int top = box.top + height(box) / 2 - 2;
    // The shadow lies one pixel right of and below the three-row bar, so it shows only along those
    // two sides.
    fill_system(dc, left + 1, top + 3, left + bar_width + 1, top + 4, COLOR_BTNSHADOW);
    fill_system(dc, left + bar_width, top + 1, left + bar_width + 1, top + 4, COLOR_BTNSHADOW);
    outline(dc, RECT{static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(left + bar_width),
                     static_cast<INT>(top + 3)});
    fill_system(dc, left + 1, top + 1, left + bar_width - 1, top + 2, COLOR_BTNHIGHLIGHT);
}

void paint_caption_button(HDC dc, const RECT& box, bool pressed, bool up, bool down) {
    fill_system(dc, box.left, box.top, box.left + 1, box.bottom, COLOR_WINDOWFRAME);
    const RECT face{static_cast<INT>(box.left + 1), box.top, box.right, box.bottom};
    raised_button(dc, face, pressed);
    const int shift = pressed ? 1 : 0;
    // Both arrows together mark the button of a maximized window. The face is split at its middle
    // and each arrow is centred in its own half; shift moves the arrows one pixel right and down
    // while the button is pressed.
    if (up && down) {
        RECT upper = face, lower = face;
        upper.bottom = static_cast<INT>((face.top + face.bottom) / 2);
        lower.top = upper.bottom;
        arrow(dc, upper, Arrow::up, 4, COLOR_BTNTEXT, shift);
        arrow(dc, lower, Arrow::down, 4, COLOR_BTNTEXT, shift);
    } else {
        arrow(dc, face, up ? Arrow::up : Arrow::down, 4, COLOR_BTNTEXT, shift);
    }
}

void paint_caption(HDC dc, const FrameLook& look) {
    RECT band = caption_band(look);
    if (is_empty(band)) return;
    fill_system(dc, band, look.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    fill_system(dc, band.left, band.bottom, band.right, band.bottom + 1, COLOR_WINDOWFRAME);
    // Starts as the full band and loses the width of each box drawn, so the title is centred in
    // what remains and not in the window.
    RECT text_area = band;
    if (RECT box = system_menu_box(look); !is_empty(box)) {
        paint_system_menu_box(dc, box);
        text_area.left = box.right;
    }
    if (RECT max = maximize_button(look); !is_empty(max)) {
        const bool zoomed = (look.shape.style & WS_MAXIMIZE) != 0;
        paint_caption_button(dc, max, look.pressed == CaptionButton::maximize, true, zoomed);
        text_area.right = max.left;
    }
    // Has to follow the maximize step: this button lies further left, so its edge must be the last
    // one stored in text_area.right, or the title would run underneath it.
    if (RECT min = minimize_button(look); !is_empty(min)) {
        paint_caption_button(dc, min, look.pressed == CaptionButton::minimize, false, true);
        text_area.right = min.left;
    }
    if (look.title.empty()) return;
    // Transparent mode leaves the caption colour showing behind the letters, and DT_NOPREFIX below
    // draws an '&' in the title as it is.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(look.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawText(dc, look.title.c_str(), static_cast<int>(look.title.size()), &text_area,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void paint_menu_background(HDC dc, const FrameLook& look) {
    RECT bar = menu_bar_rect(whole(look), look.shape, look.metrics);
    if (is_empty(bar)) return;
    // The bar's last row is kept for the line that separates it from what lies below.
    fill_system(dc, bar.left, bar.top, bar.right, bar.bottom - 1, COLOR_MENU);
    fill_system(dc, bar.left, bar.bottom - 1, bar.right, bar.bottom, COLOR_WINDOWFRAME);
}

} // namespace

RECT system_menu_box(const FrameLook& look) {
    RECT band = caption_band(look);
    if (is_empty(band) || (look.shape.style & WS_SYSMENU) == 0) return RECT{};
    return RECT{band.left, band.top, static_cast<INT>(band.left + look.metrics.size_button), band.bottom};
}

RECT maximize_button(const FrameLook& look) {
    RECT band = caption_band(look);
    if (is_empty(band) || (look.shape.style & WS_MAXIMIZEBOX) == 0) return RECT{};
    return RECT{static_cast<INT>(band.right - look.metrics.size_button), band.top, band.right, band.bottom};
}

RECT minimize_button(const FrameLook& look) {
    RECT band = caption_band(look);
    if (is_empty(band) || (look.shape.style & WS_MINIMIZEBOX) == 0) return RECT{};
    RECT max = maximize_button(look);
    // Without a maximize button this one moves to the band's right end. With band.right 200 and
    // size_button 18 it spans 164 to 182 beside a maximize button, and 182 to 200 alone.
    const int right = is_empty(max) ? band.right : max.left;
    return RECT{static_cast<INT>(right - look.metrics.size_button), band.top, static_cast<INT>(right), band.bottom};
}

namespace {

// One bar: its track, the frame line that sets it off from the client area
// (left of a vertical bar, above a horizontal one), the arrows and the thumb.
void paint_bar(HDC dc, const RECT& bar, const ScrollBarLayout& layout) {
    const bool vertical = layout.axis == BarAxis::vertical;
    // The track goes first because the dividing line, arrows and thumb are painted over or beside
    // it.
    fill_system(dc, layout.track, COLOR_SCROLLBAR);
    if (vertical)
        fill_system(dc, bar.left, bar.top, bar.left + 1, bar.bottom, COLOR_WINDOWFRAME);
    else
        fill_system(dc, bar.left, bar.top, bar.right, bar.top + 1, COLOR_WINDOWFRAME);
    const Arrow first = vertical ? Arrow::up : Arrow::left;
    const Arrow second = vertical ? Arrow::down : Arrow::right;
    for (const auto& [box, direction] : {std::pair{layout.up_arrow, first}, std::pair{layout.down_arrow, second}}) {
        if (is_empty(box)) continue;
        // The face leaves out the pixel nearest the client area, so the frame line just drawn
        // stays visible beside the arrow.
        const RECT face = vertical ? RECT{static_cast<INT>(box.left + 1), box.top, box.right, box.bottom}
                                   : RECT{box.left, static_cast<INT>(box.top + 1), box.right, box.bottom};
        raised_button(dc, face, false);
        // The line between the arrow and the track.
        if (vertical) {
            // The line takes the arrow box's own edge row, the last of the up arrow or the first
            // of the down arrow, so it must be drawn after the button face that covers that row.
            const int line = direction == first ? box.bottom - 1 : box.top;
            fill_system(dc, box.left, line, box.right, line + 1, COLOR_WINDOWFRAME);
        } else {
            const int line = direction == first ? box.right - 1 : box.left;
            fill_system(dc, line, box.top, line + 1, box.bottom, COLOR_WINDOWFRAME);
        }
        arrow(dc, face, direction, 4, COLOR_BTNTEXT);
    }
    // The layout has no thumb when the range is empty or the track is too short; the bar then
    // shows only its track and arrows.
    if (is_empty(layout.thumb)) return;
    const RECT thumb = layout.thumb;
    if (vertical) {
        // The outline starts at bar.left, on the frame line, while the button reaches bar.right
        // and covers the outline's last column except at its two ends.
        outline(dc, RECT{bar.left, thumb.top, bar.right, thumb.bottom});
        raised_button(dc, RECT{static_cast<INT>(bar.left + 1), static_cast<INT>(thumb.top + 1), bar.right,
                               static_cast<INT>(thumb.bottom - 1)},
                      false);
    } else {
        outline(dc, RECT{thumb.left, bar.top, thumb.right, bar.bottom});
        raised_button(dc, RECT{static_cast<INT>(thumb.left + 1), static_cast<INT>(bar.top + 1),
                               static_cast<INT>(thumb.right - 1), bar.bottom},
                      false);
    }
}

} // namespace

void paint_scroll_bars(HDC dc, const FrameLook& look) {
    const RECT vbar = vscroll_rect(whole(look), look.shape, look.metrics);
    const RECT hbar = hscroll_rect(whole(look), look.shape, look.metrics);
    // The thumb position is passed apart from the scroll state, so a dragged thumb can be drawn
    // away from the stored position.
    if (!is_empty(vbar)) paint_bar(dc, vbar, layout_vertical_bar(vbar, look.vertical, look.vertical_thumb_pos));
    if (!is_empty(hbar)) paint_bar(dc, hbar, layout_horizontal_bar(hbar, look.horizontal, look.horizontal_thumb_pos));
    // With both bars present neither covers the corner between them, so it is filled here, from
    // the end of the horizontal bar to the outer edge of the vertical one.
    if (!is_empty(vbar) && !is_empty(hbar))
        fill_system(dc, hbar.right, vbar.bottom, vbar.right, hbar.bottom, COLOR_BTNFACE);
}

void paint_frame(HDC dc, const FrameLook& look) {
    // A minimized window gets no frame at all, whatever its style bits say.
    if (look.shape.minimized) return;
    paint_border(dc, look);
    if (has_caption(look)) paint_caption(dc, look);
    paint_menu_background(dc, look);
    paint_scroll_bars(dc, look);
}

} // namespace winsys::user::nonclient
