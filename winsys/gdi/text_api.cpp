/*
 * Measures and draws text for a device context. The entry points that take the HDC themselves
 * resolve it to a Target first and return zero or FALSE when that fails; then the selected font
 * supplies the metrics and widths. TextOut is a thin front to ExtTextOut, which places a single
 * run by the alignment and current position kept in the context's state. DrawText works from its
 * rectangle instead: layout_text splits the text into measured lines, and the loop here places and
 * paints them.
 */
#include "winsys/gdi/text_api.h"

#include "winsys/gdi/call_target.h"
#include "winsys/gdi/font_engine.h"
#include "winsys/gdi/painter.h"
#include "winsys/gdi/text_layout.h"

#include <algorithm>
#include <span>
#include <string_view>

using winsys::gdi::Box;
using winsys::gdi::box_of;
using winsys::gdi::DrawingState;
using winsys::gdi::Painter;
using winsys::gdi::RealizedFont;
using winsys::gdi::selected_font;
using winsys::gdi::Target;
using winsys::gdi::target;

namespace {

// A null pointer gives an empty view whatever the count. A negative count means a NUL-terminated
// string, so a caller that must not scan for the NUL has to clamp the count first.
std::string_view text_of(LPCSTR text, int count) {
    if (text == nullptr) return {};
    if (count < 0) return std::string_view(text);
    return std::string_view(text, static_cast<std::size_t>(count));
}

// With DT_TABSTOP, bits 8 to 15 hold the tab distance in characters: 0x0480 asks for 4, which at
// an average width of 7 gives 28 pixels. Zero falls back to 8, and the width counts as at least 1,
// so the result is always positive.
int tab_width_of(UINT format, const TEXTMETRIC& metrics) {
    int characters = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
    if (characters == 0) characters = 8;
    return characters * std::max<int>(metrics.tmAveCharWidth, 1);
}

} // namespace

BOOL WINAPI GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm) {
    Target t = target(hdc);
    if (!t || lptm == nullptr) return FALSE;
    *lptm = selected_font(t).metrics();
    return TRUE;
}

DWORD WINAPI GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString) {
    Target t = target(hdc);
    if (!t) return 0;
    RealizedFont& font = selected_font(t);
    // Clamped to 0 because text_of would read a negative count as "up to the NUL".
    int width = font.text_width(text_of(lpszString, std::max(cbString, 0)));
    return static_cast<DWORD>(MAKELONG(width, font.metrics().tmHeight));
}

BOOL WINAPI ExtTextOut(HDC hdc, int x, int y, UINT fuOptions, LPCRECT lprc, LPCSTR lpszString, UINT cbCount,
                       const INT* lpDx) {
    Target t = target(hdc);
    if (!t) return FALSE;
    RealizedFont& font = selected_font(t);
    const TEXTMETRIC& metrics = font.metrics();
    std::string_view text = text_of(lpszString, static_cast<int>(cbCount));
    // The span takes its length from the text, so lpDx must hold one entry for each byte.
    std::span<const INT> spacing = lpDx != nullptr ? std::span<const INT>(lpDx, text.size()) : std::span<const INT>{};
    DrawingState& state = t.dc->state;
    // With TA_UPDATECP the caller's x and y are ignored and the current position is the reference
    // point.
    if (state.text_align & TA_UPDATECP) {
        x = state.position.x;
        y = state.position.y;
    }
    int width = 0;
    if (spacing.empty()) width = font.text_width(text);
    else
        for (INT step : spacing) width += step;
    // TA_CENTER contains the TA_RIGHT bit, so the whole mask is compared and centring is ruled out
    // before right alignment is tested. With x 100 and width 40, the text starts at 80 centred, 60
    // right-aligned and 100 otherwise.
    bool centred = (state.text_align & TA_CENTER) == TA_CENTER;
    bool right_aligned = !centred && (state.text_align & TA_RIGHT);
    int left = centred ? x - width / 2 : right_aligned ? x - width : x;
    int top = y;
    // TA_BASELINE contains the TA_BOTTOM bit, so it has to be tested first.
    if ((state.text_align & TA_BASELINE) == TA_BASELINE) top = y - metrics.tmAscent;
    else if (state.text_align & TA_BOTTOM) top = y - metrics.tmHeight;

    Painter painter(*t.graphics, *t.dc);
    // The fill has to come before the text, or it would cover the glyphs.
    if (lprc != nullptr && (fuOptions & ETO_OPAQUE)) painter.fill_colour(box_of(lprc), state.background_colour, R2_COPYPEN);
    if (lprc != nullptr && (fuOptions & ETO_CLIPPED)) painter.restrict_to(box_of(lprc));
    if (spacing.empty()) {
        painter.text(left, top, text, font);
    } else {
        // Bytes are drawn one at a time because the pen moves by the caller's steps, not by the
        // font's advances.
        int pen_x = left;
        for (std::size_t i = 0; i < text.size(); ++i) {
            painter.text(pen_x, top, text.substr(i, 1), font);
            pen_x += spacing[i];
        }
    }
    // Left-aligned text moves the position past what it drew, right-aligned to its start.
    if ((state.text_align & TA_UPDATECP) && !centred)
        state.position.x = static_cast<INT>(right_aligned ? x - width : x + width);
    return TRUE;
}

BOOL WINAPI TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString) {
    if (cbString < 0) return FALSE;
    return ExtTextOut(hdc, nXStart, nYStart, 0, nullptr, lpszString, static_cast<UINT>(cbString), nullptr);
}

int WINAPI DrawText(HDC hdc, LPCSTR lpsz, int cb, LPRECT lprc, UINT fuFormat) {
    Target t = target(hdc);
    if (!t || lpsz == nullptr || lprc == nullptr) return 0;
    RealizedFont& font = selected_font(t);
    const TEXTMETRIC& metrics = font.metrics();
    // With DT_TABSTOP the high byte is the tab size, not flags.
    UINT flags = (fuFormat & DT_TABSTOP) ? (fuFormat & 0xFF) : fuFormat;
    // The lambda holds the font by reference, so `measure` must not outlive this call.
    winsys::gdi::TextMeasure measure{[&font](std::uint8_t byte) { return font.advance(byte); },
                                     (flags & DT_EXPANDTABS) != 0, tab_width_of(fuFormat, metrics)};
    Box rect = box_of(lprc);
    auto lines = winsys::gdi::layout_text(text_of(lpsz, cb), flags, rect.width(), measure);
    int line_height = metrics.tmHeight + ((flags & DT_EXTERNALLEADING) ? metrics.tmExternalLeading : 0);
    int total = line_height * static_cast<int>(lines.size());
    // Measuring returns before a Painter exists, so nothing is drawn, and left and top stay as
    // they were. With left 10 and a widest line of 50, right becomes 60, but text broken into
    // several lines keeps a right edge that already lies further out.
    if (flags & DT_CALCRECT) {
        int widest = 0;
        for (const auto& line : lines) widest = std::max(widest, line.width);
        bool keeps_width = (flags & DT_WORDBREAK) && lines.size() > 1;
        lprc->right = static_cast<INT>(keeps_width ? std::max(rect.right, rect.left + widest) : rect.left + widest);
        lprc->bottom = static_cast<INT>(rect.top + total);
        return total;
    }
    Painter painter(*t.graphics, *t.dc);
    if (!(flags & DT_NOCLIP)) painter.restrict_to(rect);
    int y = rect.top;
    // Vertical alignment counts only for a single line: 16 pixels high in a rectangle of 40, it
    // starts 12 below the top.
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER) y = rect.top + (rect.height() - line_height) / 2;
        else if (flags & DT_BOTTOM) y = rect.bottom - line_height;
    }
    for (const auto& line : lines) {
        int x = rect.left;
        if (flags & DT_CENTER) x = rect.left + (rect.width() - line.width) / 2;
        else if (flags & DT_RIGHT) x = rect.right - line.width;
        std::string_view text = line.text;
        std::size_t start = 0;
        // Draws the stretches between tabs one by one, each placed by measuring all the text
        // before it, so earlier tabs count. "ab\tc" gives pieces starting at indexes 0 and 3.
        // Without tab expansion the first pass draws the whole line.
        while (start <= text.size()) {
            std::size_t tab = measure.expand_tabs ? text.find('\t', start) : std::string_view::npos;
            std::size_t end = tab == std::string_view::npos ? text.size() : tab;
            painter.text(x + measure.width(text.substr(0, start)), y, text.substr(start, end - start), font);
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        if (line.underline_index >= 0) {
            auto index = static_cast<std::size_t>(line.underline_index);
            painter.underline(x + measure.width(text.substr(0, index)), y,
                              font.advance(static_cast<std::uint8_t>(text[index])), font);
        }
        y += line_height;
    }
    return total;
}
