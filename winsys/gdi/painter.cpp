/*
 * Turns the shapes of the GDI calls into clipped pixel writes on the framebuffer. Shapes are
 * broken down in logical coordinates into fills, and for_each_pixel or plot then writes only what
 * lies in the clip region. Both also widen one touched rectangle, which the destructor reports as
 * dirty, so a Painter is meant to live for a short run of drawing. Lines, text cells and icons add
 * the origin themselves and work in screen coordinates.
 */
#include "winsys/gdi/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

#include "winsys/gdi/font_engine.h"
#include "winsys/gdi/graphics_system.h"

namespace winsys::gdi {

namespace {

// The pattern repeats every 8 pixels and is fed screen coordinates, so neighbouring fills join
// without a seam. Masking with 7 also works for negative differences. At (9, 1), x - y is 8, so
// the forward diagonal has ink.
bool hatch_ink(int hatch, int x, int y) {
    bool horizontal = (y & 7) == 0;
    bool vertical = (x & 7) == 0;
    bool forward = ((x - y) & 7) == 0;
    bool backward = ((x + y) & 7) == 0;
    switch (hatch) {
    case HS_HORIZONTAL: return horizontal;
    case HS_VERTICAL: return vertical;
    case HS_FDIAGONAL: return forward;
    case HS_BDIAGONAL: return backward;
    case HS_CROSS: return horizontal || vertical;
    case HS_DIAGCROSS: return forward || backward;
    default: return horizontal;
    }
}

// On/off runs of the styled pens, in pixels along the line.
std::span<const int> dash_pattern(UINT style) {
    // Each pattern has an even number of runs beginning with ink, so even indexes are ink even
    // after wrapping round; line() relies on that. The arrays are static because the returned span
    // points into them.
    static constexpr int kDash[] = {18, 6};
    static constexpr int kDot[] = {3, 3};
    static constexpr int kDashDot[] = {9, 6, 3, 6};
    static constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return kDash;
    case PS_DOT: return kDot;
    case PS_DASHDOT: return kDashDot;
    case PS_DASHDOTDOT: return kDashDotDot;
    default: return {};
    }
}

// The pixels [left, right) of row `y` inside the ellipse inscribed in
// `box`, cut by the same amount on both sides so the shape is symmetric.
std::pair<int, int> ellipse_span(const Box& box, int y) {
    // For a 4 by 4 box at the origin, row 0 gives dy = -0.75 and half = 1.32, so the cut of 0.68
    // rounds to 1 and the span is [1, 3). Row 1 has no cut and spans [0, 4).
    double a = box.width() / 2.0;
    double b = box.height() / 2.0;
    // The 0.5 measures at the middle of the pixel row, which makes top and bottom rows mirror each
    // other.
    double dy = (y + 0.5 - (box.top + b)) / b;
    if (a <= 0 || b <= 0 || dy * dy >= 1.0) return {0, 0};
    double half = a * std::sqrt(1.0 - dy * dy);
    int cut = static_cast<int>(std::lround(a - half));
    int left = box.left + cut;
    int right = box.right - cut;
    return left < right ? std::pair{left, right} : std::pair{0, 0};
}

} // namespace

// The clip is a copy that restrict_to can narrow without changing the DC. The context itself is
// held by reference and must outlive the painter.
Painter::Painter(GraphicsSystem& graphics, const DeviceContext& context)
    : graphics_(graphics), framebuffer_(graphics.framebuffer()), context_(context), clip_(context.clip) {
    clip_.intersect(framebuffer_.bounds());
}

Painter::~Painter() { framebuffer_.mark_dirty(touched_); }

// The clip can only shrink; a wider area needs a new Painter.
void Painter::restrict_to(const Box& logical) { clip_.intersect(to_screen(logical)); }

// The function gets screen coordinates and a reference to the pixel. Clip boxes must not overlap,
// or an inverting operation would flip a shared pixel back.
template <typename PixelFunction>
void Painter::for_each_pixel(const Box& screen, PixelFunction&& function) {
    if (!clip_.overlaps(screen)) return;
    for (const Box& clip : clip_.boxes()) {
        Box part = clip.intersection(screen);
        if (part.empty()) continue;
        // A single bounding box, so it may also take in untouched pixels between separate parts.
        touched_ = touched_.bounding_union(part);
        for (int y = part.top; y < part.bottom; ++y) {
            auto row = framebuffer_.row(y);
            for (int x = part.left; x < part.right; ++x) function(x, y, row[static_cast<std::size_t>(x)]);
        }
    }
}

void Painter::fill(const Box& logical, const BrushObject& brush, int rop2) {
    if (brush.style == BS_NULL) return;
    Box screen = to_screen(logical);
    if (brush.style == BS_SOLID) {
        Pixel colour = to_pixel(brush.colour);
        // A plain copy does not depend on the old pixel, so the common case skips the raster
        // operation.
        if (rop2 == R2_COPYPEN) {
            for_each_pixel(screen, [colour](int, int, Pixel& dest) { dest = colour; });
        } else {
            for_each_pixel(screen, [colour, rop2](int, int, Pixel& dest) { dest = apply_rop2(rop2, colour, dest); });
        }
        return;
    }
    Pixel ink = to_pixel(brush.colour);
    Pixel paper = to_pixel(context_.state.background_colour);
    bool opaque = context_.state.background_mode == OPAQUE;
    for_each_pixel(screen, [&](int x, int y, Pixel& dest) {
        // Ink and paper both go through the raster operation; in transparent mode the gaps are not
        // touched at all.
        if (hatch_ink(brush.hatch, x, y)) dest = apply_rop2(rop2, ink, dest);
        else if (opaque) dest = apply_rop2(rop2, paper, dest);
    });
}

void Painter::fill_colour(const Box& logical, COLORREF colour, int rop2) {
    fill(logical, BrushObject{BS_SOLID, colour, 0}, rop2);
}

void Painter::frame(const Box& logical, const BrushObject& brush, int thickness) {
    if (logical.empty()) return;
    // The edge is capped at half of the shorter side, rounded up: a 10 by 5 box gets at most 3.
    int t = std::min({thickness, (logical.width() + 1) / 2, (logical.height() + 1) / 2});
    Region ring(logical);
    ring.subtract(Box{logical.left + t, logical.top + t, logical.right - t, logical.bottom - t});
    for (const Box& box : ring.boxes()) fill(box, brush, R2_COPYPEN);
}

void Painter::plot(int sx, int sy, Pixel colour, int rop2) {
    // The clip lies within the framebuffer, so this test also keeps the access below in bounds.
    if (!clip_.contains(sx, sy)) return;
    Pixel& dest = framebuffer_.at(sx, sy);
    dest = apply_rop2(rop2, colour, dest);
    touched_ = touched_.bounding_union(Box{sx, sy, sx + 1, sy + 1});
}

void Painter::pen_point(int sx, int sy, const PenObject& pen, int width, bool ink) {
    int rop2 = context_.state.rop2;
    Pixel colour = to_pixel(ink ? pen.colour : context_.state.background_colour);
    if (width <= 1) {
        plot(sx, sy, colour, rop2);
        return;
    }
    // An even width has its extra pixel to the right and below: width 4 covers sx - 1 to sx + 2,
    // width 3 covers sx - 1 to sx + 1.
    int before = (width - 1) / 2;
    Box square{sx - before, sy - before, sx - before + width, sy - before + width};
    for_each_pixel(square, [&](int, int, Pixel& dest) { dest = apply_rop2(rop2, colour, dest); });
}

// Bresenham's algorithm with dy kept negative, so one error term serves all directions. From (0,
// 0) to (3, 1) it starts with error 2 and draws (0, 0), (1, 0) and (2, 1). Equal end points draw
// nothing.
void Painter::line(POINT from, POINT to, const PenObject& pen) {
    if (pen.style == PS_NULL) return;
    int x = from.x + context_.origin.x;
    int y = from.y + context_.origin.y;
    int x1 = to.x + context_.origin.x;
    int y1 = to.y + context_.origin.y;
    int dx = std::abs(x1 - x);
    int dy = -std::abs(y1 - y);
    int step_x = x < x1 ? 1 : -1;
    int step_y = y < y1 ? 1 : -1;
    int error = dx + dy;
    auto pattern = dash_pattern(pen.style);
    bool styled = !pattern.empty() && pen.width <= 1;
    bool gaps_drawn = context_.state.background_mode == OPAQUE;
    std::size_t run = 0;
    int left_in_run = styled ? pattern[0] : 0;
    while (x != x1 || y != y1) {
        bool ink = !styled || run % 2 == 0;
        if (ink || gaps_drawn) pen_point(x, y, pen, pen.width, ink);
        // Runs advance with each step, even where the pixel is clipped away, so the dashes do not
        // shift when the clip changes.
        if (styled && --left_in_run == 0) {
            run = (run + 1) % pattern.size();
            left_in_run = pattern[run];
        }
        // Taken once before either step, so both tests judge the same error and a diagonal move
        // can pass both.
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += step_x;
        }
        if (twice <= dx) {
            error += dx;
            y += step_y;
        }
    }
}

void Painter::rectangle(const Box& logical, const PenObject& pen, const std::optional<BrushObject>& brush) {
    int rop2 = context_.state.rop2;
    if (pen.style == PS_NULL) {
        // No outline: the inside reaches one pixel less to the right and bottom.
        if (brush) fill({logical.left, logical.top, logical.right - 1, logical.bottom - 1}, *brush, rop2);
        return;
    }
    int width = std::max(pen.width, 1);
    Box inside{logical.left + width, logical.top + width, logical.right - width, logical.bottom - width};
    if (brush && !inside.empty()) fill(inside, *brush, rop2);
    // Solid and wide outlines are filled as a ring rather than drawn as four lines, which would
    // cross at the corners and apply the raster operation there twice.
    if (dash_pattern(pen.style).empty() || width > 1) {
        Region ring(logical);
        ring.subtract(inside);
        for (const Box& box : ring.boxes()) fill(box, BrushObject{BS_SOLID, pen.colour, 0}, rop2);
        return;
    }
    // Right and bottom are exclusive, so the outline runs one pixel inside them.
    int r = logical.right - 1;
    int b = logical.bottom - 1;
    POINT corners[] = {{static_cast<INT>(logical.left), static_cast<INT>(logical.top)},
                       {static_cast<INT>(r), static_cast<INT>(logical.top)},
                       {static_cast<INT>(r), static_cast<INT>(b)},
                       {static_cast<INT>(logical.left), static_cast<INT>(b)}};
    // Each side omits its end point and the next begins there, so in a box at least two pixels
    // each way a corner is drawn once. The dashes start afresh on each side.
    for (int i = 0; i < 4; ++i) line(corners[i], corners[(i + 1) % 4], pen);
}

void Painter::ellipse(const Box& logical, const PenObject& pen, const std::optional<BrushObject>& brush) {
    if (logical.empty()) return;
    int rop2 = context_.state.rop2;
    bool outlined = pen.style != PS_NULL;
    // With a null pen the width is 0, so the inner ellipse equals the outer one and the brush
    // covers the whole shape.
    int width = outlined ? std::max(pen.width, 1) : 0;
    Box inner{logical.left + width, logical.top + width, logical.right - width, logical.bottom - width};
    BrushObject ink{BS_SOLID, pen.colour, 0};
    for (int y = logical.top; y < logical.bottom; ++y) {
        auto [left, right] = ellipse_span(logical, y);
        if (left >= right) continue;
        auto [inner_left, inner_right] = inner.empty() ? std::pair{0, 0} : ellipse_span(inner, y);
        // Rows above and below the inner ellipse have no inside, so the pen takes their full span.
        if (inner_left >= inner_right) {
            if (outlined) fill({left, y, right, y + 1}, ink, rop2);
            else if (brush) fill({left, y, right, y + 1}, *brush, rop2);
            continue;
        }
        if (brush) fill({inner_left, y, inner_right, y + 1}, *brush, rop2);
        if (outlined) {
            // Left edge, inside and right edge share no pixel, so the raster operation hits each
            // one once.
            fill({left, y, inner_left, y + 1}, ink, rop2);
            fill({inner_right, y, right, y + 1}, ink, rop2);
        }
    }
}

void Painter::set_pixel(int x, int y, COLORREF colour) {
    plot(x + context_.origin.x, y + context_.origin.y, to_pixel(colour), R2_COPYPEN);
}

// Empty outside the clip, including any part cut off by restrict_to.
std::optional<COLORREF> Painter::get_pixel(int x, int y) const {
    int sx = x + context_.origin.x;
    int sy = y + context_.origin.y;
    if (!clip_.contains(sx, sy)) return std::nullopt;
    return to_colorref(framebuffer_.at(sx, sy));
}

void Painter::icon(int x, int y, const resources::IconImage& image) {
    Box screen = Box::from_size(x + context_.origin.x, y + context_.origin.y, image.width, image.height);
    for_each_pixel(screen, [&](int sx, int sy, Pixel& dest) {
        int ix = sx - screen.left;
        int iy = sy - screen.top;
        // Inversion is tested first and wins over the image's own colour. Otherwise a pixel whose
        // top byte is 0 leaves the screen as it is.
        if (image.inverts(ix, iy)) dest = kOpaque | ((dest ^ kRgbMask) & kRgbMask);
        else if ((image.pixel(ix, iy) >> 24) != 0) dest = kOpaque | (image.pixel(ix, iy) & kRgbMask);
    });
}

int Painter::text(int x, int top, std::string_view text, RealizedFont& font) {
    const TEXTMETRIC& metrics = font.metrics();
    int width = font.text_width(text);
    // The whole background goes down before the first glyph; painting it cell by cell would erase
    // parts of a glyph that reach into the next cell.
    if (context_.state.background_mode == OPAQUE)
        fill_colour({x, top, x + width, top + metrics.tmHeight}, context_.state.background_colour, R2_COPYPEN);
    Pixel colour = to_pixel(context_.state.text_colour);
    int baseline = top + metrics.tmAscent + context_.origin.y;
    // The loop works in screen coordinates, while x stays logical because fill_colour adds the
    // origin itself.
    int pen_x = x + context_.origin.x;
    for (char c : text) {
        // Where char is signed, codes from 0x80 up would be negative without this cast.
        const Glyph& glyph = font.glyph(static_cast<std::uint8_t>(c));
        if (glyph.width > 0) {
            Box cell = Box::from_size(pen_x + glyph.left, baseline - glyph.top, glyph.width, glyph.height);
            for_each_pixel(cell, [&](int sx, int sy, Pixel& dest) {
                if (glyph.ink(sx - cell.left, sy - cell.top)) dest = colour;
            });
        }
        // Advances for glyphs without pixels too, such as a blank.
        pen_x += glyph.advance;
    }
    if (font.underline()) underline(x, top, width, font);
    if (font.strike_out()) {
        // A third of the ascent above the baseline, but at least one row: an ascent of 12 puts the
        // line at top + 8.
        int row = top + metrics.tmAscent - std::max(1, metrics.tmAscent / 3);
        fill_colour({x, row, x + width, row + 1}, context_.state.text_colour, R2_COPYPEN);
    }
    return width;
}

void Painter::underline(int x, int top, int width, RealizedFont& font) {
    const TEXTMETRIC& metrics = font.metrics();
    // Held to the last row of the cell when the descent is small: ascent 13 gives row 14 in a cell
    // of height 16, but row 13 in one of height 14.
    int row = top + std::min<int>(metrics.tmAscent + 1, metrics.tmHeight - 1);
    fill_colour({x, row, x + width, row + 1}, context_.state.text_colour, R2_COPYPEN);
}

} // namespace winsys::gdi
