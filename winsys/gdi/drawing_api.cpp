/*
 * Carries out the drawing calls by resolving the handle to a Target, gathering the pen, brush or
 * picture, and passing them to a Painter built for that one call. A handle without a DC ends the
 * call with its failure value before anything is drawn. LineTo and MoveTo share the current
 * position kept in the DC's state.
 */
#include "winsys/gdi/drawing_api.h"

#include "winsys/base/context/task_context.h"
#include "winsys/gdi/call_target.h"
#include "winsys/gdi/painter.h"
#include "winsys/kernel/modules/module_resources.h"

using winsys::gdi::Box;
using winsys::gdi::box_of;
using winsys::gdi::Painter;
using winsys::gdi::selected_brush;
using winsys::gdi::selected_pen;
using winsys::gdi::Target;
using winsys::gdi::target;

int WINAPI FillRect(HDC hdc, LPCRECT lprc, HBRUSH hbr) {
    Target t = target(hdc);
    if (!t || lprc == nullptr) return 0;
    auto brush = t.graphics->resolve_brush(hbr);
    if (!brush) return 0;
    // The brush comes from the argument, not from the DC, and the copy mode is passed outright
    // instead of the DC's rop2.
    Painter(*t.graphics, *t.dc).fill(box_of(lprc), *brush, R2_COPYPEN);
    return 1;
}

int WINAPI FrameRect(HDC hdc, LPCRECT lprc, HBRUSH hbr) {
    Target t = target(hdc);
    if (!t || lprc == nullptr) return 0;
    auto brush = t.graphics->resolve_brush(hbr);
    if (!brush) return 0;
    Painter(*t.graphics, *t.dc).frame(box_of(lprc), *brush, 1);
    return 1;
}

void WINAPI InvertRect(HDC hdc, LPCRECT lprc) {
    Target t = target(hdc);
    if (!t || lprc == nullptr) return;
    // R2_NOT depends only on the pixel already there, so the colour 0 has no effect, and a second
    // call over the same pixels restores them.
    Painter(*t.graphics, *t.dc).fill_colour(box_of(lprc), 0, R2_NOT);
}

BOOL WINAPI Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect) {
    Target t = target(hdc);
    if (!t) return FALSE;
    Painter(*t.graphics, *t.dc).rectangle({nLeftRect, nTopRect, nRightRect, nBottomRect}, selected_pen(t),
                                          selected_brush(t));
    return TRUE;
}

BOOL WINAPI Ellipse(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect) {
    Target t = target(hdc);
    if (!t) return FALSE;
    Painter(*t.graphics, *t.dc).ellipse({nLeftRect, nTopRect, nRightRect, nBottomRect}, selected_pen(t),
                                        selected_brush(t));
    return TRUE;
}

BOOL WINAPI PatBlt(HDC hdc, int nLeftRect, int nTopRect, int nWidth, int nHeight, DWORD fdwRop) {
    Target t = target(hdc);
    if (!t) return FALSE;
    // Only the codes that read no source; those need a source DC.
    if (winsys::gdi::rop3_uses_source(fdwRop)) return FALSE;
    // With the source ruled out, the result depends on pattern and destination alone, which a
    // two-operand code can express: PATCOPY becomes R2_COPYPEN.
    int rop2 = winsys::gdi::rop2_from_rop3(fdwRop);
    Box box = Box::from_size(nLeftRect, nTopRect, nWidth, nHeight);
    // Negative sizes extend to the left or up.
    if (nWidth < 0) box = {nLeftRect + nWidth, box.top, nLeftRect, box.bottom};
    // Takes left and right from the box as already corrected, so both sizes may be negative: x 50
    // with width -10 spans 40 to 50, and height works likewise.
    if (nHeight < 0) box = {box.left, nTopRect + nHeight, box.right, nTopRect};
    Painter painter(*t.graphics, *t.dc);
    auto brush = t.graphics->resolve_brush(t.dc->state.brush);
    // Codes that ignore the pattern, such as DSTINVERT, must work even with the null brush, so
    // they are split off first. A pattern code with no usable brush draws nothing and still
    // returns TRUE.
    if (!winsys::gdi::rop2_uses_pen(rop2)) painter.fill_colour(box, 0, rop2);
    else if (brush && brush->style != BS_NULL) painter.fill(box, *brush, rop2);
    return TRUE;
}

DWORD WINAPI MoveTo(HDC hdc, int nXPos, int nYPos) {
    Target t = target(hdc);
    if (!t) return 0;
    POINT previous = std::exchange(t.dc->state.position, POINT{static_cast<INT>(nXPos), static_cast<INT>(nYPos)});
    // Position (10, 20) comes back as 0x0014000A. A coordinate keeps only its low 16 bits, and a
    // result of 0 can mean (0, 0) as well as a bad handle.
    return static_cast<DWORD>(MAKELONG(previous.x, previous.y));
}

BOOL WINAPI LineTo(HDC hdc, int nXEnd, int nYEnd) {
    Target t = target(hdc);
    if (!t) return FALSE;
    POINT end{static_cast<INT>(nXEnd), static_cast<INT>(nYEnd)};
    Painter(*t.graphics, *t.dc).line(t.dc->state.position, end, selected_pen(t));
    // Set after drawing, because the line starts from the old position.
    t.dc->state.position = end;
    return TRUE;
}

COLORREF WINAPI SetPixel(HDC hdc, int nXPos, int nYPos, COLORREF crColor) {
    Target t = target(hdc);
    if (!t) return CLR_INVALID;
    Painter painter(*t.graphics, *t.dc);
    // The read serves as the clip test: no pixel to read means none to set.
    if (!painter.get_pixel(nXPos, nYPos)) return CLR_INVALID;
    painter.set_pixel(nXPos, nYPos, crColor & 0x00FFFFFFu);
    return crColor & 0x00FFFFFFu;
}

COLORREF WINAPI GetPixel(HDC hdc, int nXPos, int nYPos) {
    Target t = target(hdc);
    if (!t) return CLR_INVALID;
    return Painter(*t.graphics, *t.dc).get_pixel(nXPos, nYPos).value_or(CLR_INVALID);
}

BOOL WINAPI DrawIcon(HDC hdc, int x, int y, HICON hicon) {
    Target t = target(hdc);
    auto* context = winsys::kernel::try_current_context();
    if (!t || context == nullptr || context->modules == nullptr) return FALSE;
    // A cursor handle draws as well: its picture, its hot spot ignored.
    auto image = winsys::modules::icon_image(*context->modules, hicon);
    if (!image) image = winsys::modules::cursor_image(*context->modules, hicon);
    if (!image) return FALSE;
    Painter(*t.graphics, *t.dc).icon(x, y, *image);
    return TRUE;
}

int WINAPI GetClipBox(HDC hdc, LPRECT lprc) {
    Target t = target(hdc);
    if (!t || lprc == nullptr) return ERROR;
    const auto& clip = t.dc->clip;
    // The clip is in screen coordinates while the caller expects logical ones: with the origin at
    // x 100, a clip edge at 120 becomes 20.
    Box box = clip.bounds().offset(-t.dc->origin.x, -t.dc->origin.y);
    *lprc = box.to_rect();
    if (clip.empty()) return NULLREGION;
    return clip.boxes().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
