/*
 * Implements the GDI calls a program makes: creating and selecting objects, changing a DC's
 * drawing state, and drawing text, shapes, pixels and icons. Calls that take an HDC first turn it
 * into a Target, which ties the current task's graphics system to the device context, and give
 * their failure value when there is none. Drawing state holds object handles rather than objects,
 * so pens, brushes and fonts are looked up again at each drawing call. The pixel work goes through
 * a short-lived Painter built from the Target. Arguments are checked and adjusted here before they
 * reach the object table, the layout code or the painter.
 */
#include "winsys/gdi/gdi_api.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "winsys/gdi/font_engine.h"
#include "winsys/gdi/graphics_system.h"
#include "winsys/gdi/painter.h"
#include "winsys/gdi/text_layout.h"
#include "winsys/base/context/task_context.h"
#include "winsys/kernel/modules/module_resources.h"

using winsys::gdi::BrushObject;
using winsys::gdi::Box;
using winsys::gdi::DeviceContext;
using winsys::gdi::FontObject;
using winsys::gdi::GraphicsSystem;
using winsys::gdi::Painter;
using winsys::gdi::PenObject;
using winsys::gdi::RealizedFont;

namespace {

// Null when no task context is current, so callers must test the result before use.
GraphicsSystem* graphics() {
    auto* context = winsys::kernel::try_current_context();
    return context != nullptr ? context->gdi : nullptr;
}

// The graphics and the DC behind a handle, or nothing.
struct Target {
    GraphicsSystem* graphics = nullptr;
    DeviceContext* dc = nullptr;
    // Testing dc alone is enough: target() sets it only together with a graphics system. An
    // unknown handle can leave graphics set and dc null, so graphics is not the member to test.
    explicit operator bool() const { return dc != nullptr; }
};

Target target(HDC hdc) {
    GraphicsSystem* system = graphics();
    if (system == nullptr) return {};
    return {system, system->dc(hdc)};
}

// Takes the object by value and moves it into the object table. The result is the new handle, or 0
// when there is no graphics system.
HGDIOBJ create(winsys::gdi::GdiObject object) {
    GraphicsSystem* system = graphics();
    return system != nullptr ? system->objects().create(std::move(object)) : 0;
}

// Falls back to the system font when the selected handle no longer names a font, so text calls
// have metrics to work with. The reference outlives the call because the engine keeps what it
// realized. The Target must have tested true.
RealizedFont& selected_font(const Target& t) {
    const auto* font = t.graphics->objects().find_as<FontObject>(t.dc->state.font);
    return t.graphics->fonts().realize(font != nullptr ? font->logfont : winsys::gdi::system_logfont());
}

// Returns a copy, with a default PenObject standing in when the handle does not name a pen.
PenObject selected_pen(const Target& t) {
    const auto* pen = t.graphics->objects().find_as<PenObject>(t.dc->state.pen);
    return pen != nullptr ? *pen : PenObject{};
}

// An unresolved handle and a BS_NULL brush both come back as nullopt, so shape calls have a single
// case meaning no brush.
std::optional<BrushObject> selected_brush(const Target& t) {
    auto brush = t.graphics->resolve_brush(t.dc->state.brush);
    if (brush && brush->style == BS_NULL) return std::nullopt;
    return brush;
}

// A negative count means the text runs to its NUL. A count of zero or more is taken as given, so
// such text needs no terminator and may contain NULs. A null pointer gives empty text whatever the
// count.
std::string_view text_of(LPCSTR text, int count) {
    if (text == nullptr) return {};
    if (count < 0) return std::string_view(text);
    return std::string_view(text, static_cast<std::size_t>(count));
}

Box box_of(LPCRECT rect) { return Box::from_rect(*rect); }

// With DT_TABSTOP, bits 8 to 15 hold the tab size in characters: a format of 0x0480 gives 4, which
// is 28 pixels when the average width is 7. Without the flag, or with a size of 0, a tab is 8
// characters. The lower bound of 1 on the average width keeps the result above zero.
int tab_width_of(UINT format, const TEXTMETRIC& metrics) {
    int characters = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
    if (characters == 0) characters = 8;
    return characters * std::max<int>(metrics.tmAveCharWidth, 1);
}

} // namespace

// --- Objects -----------------------------------------------------------------

HPEN WINAPI CreatePen(int fnPenStyle, int nWidth, COLORREF crColor) {
    // Styles outside the PS_SOLID to PS_INSIDEFRAME range create nothing. Widths of zero or less
    // are stored as 1, and the colour loses its top byte so that only RGB remains.
    if (fnPenStyle < static_cast<int>(PS_SOLID) || fnPenStyle > static_cast<int>(PS_INSIDEFRAME)) return 0;
    return create(PenObject{static_cast<UINT>(fnPenStyle), std::max(nWidth, 1), crColor & 0x00FFFFFFu});
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* lplgpn) {
    if (lplgpn == nullptr) return 0;
    // Only the x member of lopnWidth counts; y is ignored.
    return CreatePen(lplgpn->lopnStyle, lplgpn->lopnWidth.x, lplgpn->lopnColor);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF crColor) {
    return create(BrushObject{BS_SOLID, crColor & 0x00FFFFFFu, 0});
}

HBRUSH WINAPI CreateHatchBrush(int fnStyle, COLORREF crColor) {
    if (fnStyle < HS_HORIZONTAL || fnStyle > HS_DIAGCROSS) return 0;
    return create(BrushObject{BS_HATCHED, crColor & 0x00FFFFFFu, fnStyle});
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* lplb) {
    if (lplb == nullptr) return 0;
    switch (lplb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lplb->lbColor);
    // Hands out the shared stock handle instead of a new object. A caller may still pass it to
    // DeleteObject, which reports success for stock objects and leaves them in place.
    case BS_NULL: return GetStockObject(NULL_BRUSH);
    case BS_HATCHED: return CreateHatchBrush(lplb->lbHatch, lplb->lbColor);
    default: return 0;
    }
}

HFONT WINAPI CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight, BYTE fbItalic,
                        BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet, BYTE fbOutputPrecision,
                        BYTE fbClipPrecision, BYTE fbQuality, BYTE fbPitchAndFamily, LPCSTR lpszFace) {
    LOGFONT font{};
    font.lfHeight = static_cast<INT>(nHeight);
    font.lfWidth = static_cast<INT>(nWidth);
    font.lfEscapement = static_cast<INT>(nEscapement);
    font.lfOrientation = static_cast<INT>(nOrientation);
    font.lfWeight = static_cast<INT>(fnWeight);
    font.lfItalic = fbItalic;
    font.lfUnderline = fbUnderline;
    font.lfStrikeOut = fbStrikeOut;
    font.lfCharSet = fbCharSet;
    font.lfOutPrecision = fbOutputPrecision;
    font.lfClipPrecision = fbClipPrecision;
    font.lfQuality = fbQuality;
    font.lfPitchAndFamily = fbPitchAndFamily;
    // Copying at most LF_FACESIZE - 1 characters into the zeroed struct leaves the last byte as
    // terminator. A null face name leaves the name empty.
    if (lpszFace != nullptr) std::strncpy(font.lfFaceName, lpszFace, LF_FACESIZE - 1);
    return CreateFontIndirect(&font);
}

HFONT WINAPI CreateFontIndirect(const LOGFONT* lplf) {
    if (lplf == nullptr) return 0;
    FontObject font{*lplf};
    // The caller's array may be filled to its last byte, so the stored copy is terminated here
    // before later code reads the name as a string.
    font.logfont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return create(font);
}

HGDIOBJ WINAPI GetStockObject(int fnObject) {
    GraphicsSystem* system = graphics();
    return system != nullptr ? system->objects().stock(fnObject) : 0;
}

// Stores the new handle in the slot for its kind and returns the handle that was there, which the
// caller can select again later. An unknown handle returns 0 and leaves the state as it was.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ hgdiobj) {
    Target t = target(hdc);
    if (!t) return 0;
    const auto* object = t.graphics->objects().find(hgdiobj);
    if (object == nullptr) return 0;
    // The object's own type picks the slot at compile time. The final else is the font case, so a
    // new object kind added to the variant would land in the font slot unless it gets its own
    // branch.
    HGDIOBJ* slot = std::visit(
        [&](const auto& kind) -> HGDIOBJ* {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, PenObject>) return &t.dc->state.pen;
            else if constexpr (std::is_same_v<Kind, BrushObject>) return &t.dc->state.brush;
            else return &t.dc->state.font;
        },
        *object);
    return std::exchange(*slot, hgdiobj);
}

BOOL WINAPI DeleteObject(HGDIOBJ hgdiobj) {
    GraphicsSystem* system = graphics();
    if (system == nullptr || system->objects().find(hgdiobj) == nullptr) return FALSE;
    // Tested before the selection check, so deleting a stock object succeeds even while it is
    // selected in a DC.
    if (system->objects().is_stock(hgdiobj)) return TRUE;
    // DCs refer to objects by handle, so removing a selected one would leave a DC with a handle
    // that names nothing.
    if (system->is_selected_anywhere(hgdiobj)) return FALSE;
    return system->objects().remove(hgdiobj) ? TRUE : FALSE;
}

int WINAPI GetObject(HGDIOBJ hgdiobj, int cbBuffer, LPVOID lpvObject) {
    GraphicsSystem* system = graphics();
    if (system == nullptr) return 0;
    const auto* object = system->objects().find(hgdiobj);
    if (object == nullptr) return 0;
    // A null buffer asks for the full record size. Otherwise at most cbBuffer bytes are copied and
    // that number is returned: 10 bytes of room get the first 10 bytes of a longer record, and a
    // negative size copies nothing and returns 0.
    auto copy_out = [&](const auto& record) {
        int size = static_cast<int>(sizeof(record));
        if (lpvObject == nullptr) return size;
        int copied = std::clamp(cbBuffer, 0, size);
        std::memcpy(lpvObject, &record, static_cast<std::size_t>(copied));
        return copied;
    };
    return std::visit(
        [&](const auto& kind) -> int {
            using Kind = std::decay_t<decltype(kind)>;
            // Pens and brushes are stored in the engine's own form, so the platform record is
            // rebuilt from their fields. The width therefore reads back as stored: a pen created
            // with width 0 reports 1.
            if constexpr (std::is_same_v<Kind, PenObject>)
                return copy_out(LOGPEN{kind.style, POINT{static_cast<INT>(kind.width), 0}, kind.colour});
            else if constexpr (std::is_same_v<Kind, BrushObject>)
                return copy_out(LOGBRUSH{kind.style, kind.colour, static_cast<INT>(kind.hatch)});
            else
                return copy_out(kind.logfont);
        },
        *object);
}

// --- Drawing state -----------------------------------------------------------

namespace {

using winsys::gdi::DrawingState;

// Sets one field of the DC's state and returns its old value. The type_identity_t parameters take
// no part in deduction, so T comes from the field alone and arguments such as a plain 0 convert to
// it. Range checks belong in the callers, since the value is stored unchecked.
template <typename T>
T swap_state(HDC hdc, T DrawingState::*field, std::type_identity_t<T> value, std::type_identity_t<T> failure) {
    Target t = target(hdc);
    return t ? std::exchange(t.dc->state.*field, value) : failure;
}

template <typename T>
T read_state(HDC hdc, T DrawingState::*field, std::type_identity_t<T> failure) {
    Target t = target(hdc);
    return t ? t.dc->state.*field : failure;
}


} // namespace

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF crColor) {
    // Clearing the top byte keeps the stored colour distinct from CLR_INVALID, which has all bits
    // set, so a later read of it cannot look like a failure.
    return swap_state(hdc, &DrawingState::text_colour, crColor & 0x00FFFFFFu, CLR_INVALID);
}
COLORREF WINAPI GetTextColor(HDC hdc) { return read_state(hdc, &DrawingState::text_colour, CLR_INVALID); }
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF crColor) {
    return swap_state(hdc, &DrawingState::background_colour, crColor & 0x00FFFFFFu, CLR_INVALID);
}
COLORREF WINAPI GetBkColor(HDC hdc) { return read_state(hdc, &DrawingState::background_colour, CLR_INVALID); }

int WINAPI SetBkMode(HDC hdc, int fnBkMode) {
    // A rejected mode leaves the DC unchanged. The 0 returned is neither TRANSPARENT nor OPAQUE,
    // so it cannot be taken for a previous mode.
    if (fnBkMode != TRANSPARENT && fnBkMode != OPAQUE) return 0;
    return swap_state(hdc, &DrawingState::background_mode, fnBkMode, 0);
}
int WINAPI GetBkMode(HDC hdc) { return read_state(hdc, &DrawingState::background_mode, 0); }

// A result of 0 may also be a genuine previous alignment, because TA_LEFT and TA_TOP are both 0.
UINT WINAPI SetTextAlign(HDC hdc, UINT fuAlign) { return swap_state(hdc, &DrawingState::text_align, fuAlign, 0); }
UINT WINAPI GetTextAlign(HDC hdc) { return read_state(hdc, &DrawingState::text_align, 0); }

int WINAPI SetROP2(HDC hdc, int fnDrawMode) {
    if (fnDrawMode < R2_BLACK || fnDrawMode > R2_WHITE) return 0;
    return swap_state(hdc, &DrawingState::rop2, fnDrawMode, 0);
}
int WINAPI GetROP2(HDC hdc) { return read_state(hdc, &DrawingState::rop2, 0); }

// Pushes a copy of the drawing state and returns the new depth, so the first save is level 1. The
// DC's origin and clip lie outside that state and are not saved.
int WINAPI SaveDC(HDC hdc) {
    Target t = target(hdc);
    if (!t) return 0;
    t.dc->saved.push_back(t.dc->state);
    return static_cast<int>(t.dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC) {
    Target t = target(hdc);
    if (!t) return FALSE;
    int depth = static_cast<int>(t.dc->saved.size());
    // Negative values count back from the newest save. With three saves, -1 gives level 3 and -3
    // gives level 1; a value of 0 stays 0 and is rejected below.
    int level = nSavedDC < 0 ? depth + nSavedDC + 1 : nSavedDC;
    if (level < 1 || level > depth) return FALSE;
    t.dc->state = t.dc->saved[static_cast<std::size_t>(level - 1)];
    // Drops the restored level and those above it, so each save can be restored once. Restoring
    // level 2 of 3 leaves one entry. The state has to be copied out first, as this destroys the
    // entry.
    t.dc->saved.resize(static_cast<std::size_t>(level - 1));
    return TRUE;
}

DWORD WINAPI GetDCOrg(HDC hdc) {
    Target t = target(hdc);
    // Packs x into the low word and y into the high word. A DC whose origin is (0, 0) gives the
    // same 0 as a bad handle.
    return t ? static_cast<DWORD>(MAKELONG(t.dc->origin.x, t.dc->origin.y)) : 0;
}

// --- Text --------------------------------------------------------------------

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
    // A negative count is measured as empty text here, not as text running to a NUL. The height in
    // the high word is still the font's.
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
    // One step per byte of text, so lpDx must hold at least that many entries. Empty text makes
    // the span empty too, even when lpDx is given.
    std::span<const INT> spacing = lpDx != nullptr ? std::span<const INT>(lpDx, text.size()) : std::span<const INT>{};
    DrawingState& state = t.dc->state;
    // With TA_UPDATECP the DC's current position replaces the x and y arguments.
    if (state.text_align & TA_UPDATECP) {
        x = state.position.x;
        y = state.position.y;
    }
    int width = 0;
    if (spacing.empty()) width = font.text_width(text);
    else
        for (INT step : spacing) width += step;
    // TA_CENTER contains the TA_RIGHT bit, so centring needs the full mask to match and is ruled
    // out before right alignment is considered. For x = 100 and a width of 41, centred text starts
    // at 80 and right-aligned text at 59.
    bool centred = (state.text_align & TA_CENTER) == TA_CENTER;
    bool right_aligned = !centred && (state.text_align & TA_RIGHT);
    int left = centred ? x - width / 2 : right_aligned ? x - width : x;
    int top = y;
    // TA_BASELINE likewise contains the TA_BOTTOM bit and must be tested first. Here top becomes
    // the upper edge of the character cell, which is what the painter is given.
    if ((state.text_align & TA_BASELINE) == TA_BASELINE) top = y - metrics.tmAscent;
    else if (state.text_align & TA_BOTTOM) top = y - metrics.tmHeight;

    Painter painter(*t.graphics, *t.dc);
    // The background goes down before the text, which would otherwise be covered. R2_COPYPEN is
    // passed in place of the DC's own raster mode.
    if (lprc != nullptr && (fuOptions & ETO_OPAQUE)) painter.fill_colour(box_of(lprc), state.background_colour, R2_COPYPEN);
    if (lprc != nullptr && (fuOptions & ETO_CLIPPED)) painter.restrict_to(box_of(lprc));
    if (spacing.empty()) {
        painter.text(left, top, text, font);
    } else {
        // With caller spacing each byte is drawn on its own and the pen moves by the given step,
        // not by the glyph's advance. Steps of 8 and 6 from left = 10 put the characters at 10 and
        // 18.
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
    // Checked before the cast, since ExtTextOut takes an unsigned count.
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
    // The callback holds a reference to the realized font. Layout and drawing share this one
    // measure, so line breaks, tab stops and underline positions agree.
    winsys::gdi::TextMeasure measure{[&font](std::uint8_t byte) { return font.advance(byte); },
                                     (flags & DT_EXPANDTABS) != 0, tab_width_of(fuFormat, metrics)};
    Box rect = box_of(lprc);
    auto lines = winsys::gdi::layout_text(text_of(lpsz, cb), flags, rect.width(), measure);
    int line_height = metrics.tmHeight + ((flags & DT_EXTERNALLEADING) ? metrics.tmExternalLeading : 0);
    int total = line_height * static_cast<int>(lines.size());
    // Only measures: the rectangle is updated and nothing is drawn.
    if (flags & DT_CALCRECT) {
        int widest = 0;
        for (const auto& line : lines) widest = std::max(widest, line.width);
        // Wrapped text of several lines keeps the caller's width and grows only if a line is
        // wider. For a rectangle from 10 to 110 and a widest line of 60, two wrapped lines leave
        // the right edge at 110, while a single line pulls it in to 70.
        bool keeps_width = (flags & DT_WORDBREAK) && lines.size() > 1;
        lprc->right = static_cast<INT>(keeps_width ? std::max(rect.right, rect.left + widest) : rect.left + widest);
        lprc->bottom = static_cast<INT>(rect.top + total);
        return total;
    }
    Painter painter(*t.graphics, *t.dc);
    if (!(flags & DT_NOCLIP)) painter.restrict_to(rect);
    int y = rect.top;
    // Vertical alignment applies to single-line text only; other text starts at the top. A
    // 16-pixel line centred in a height of 30 starts 7 pixels down.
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
        // Draws the line in pieces between tabs. Each piece is placed by measuring the whole
        // prefix before it, tabs included, so it lands on its tab stop: in "a\tb" the "b" starts
        // at the width of "a\t". A trailing tab leads to one last empty piece, and then the loop
        // ends.
        while (start <= text.size()) {
            // Unless tabs are expanded, the line is drawn as a single piece and tab bytes go to
            // the painter as ordinary characters.
            std::size_t tab = measure.expand_tabs ? text.find('\t', start) : std::string_view::npos;
            std::size_t end = tab == std::string_view::npos ? text.size() : tab;
            painter.text(x + measure.width(text.substr(0, start)), y, text.substr(start, end - start), font);
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        // A negative index means the line has no underlined character. Otherwise the mark starts
        // after the prefix and is as wide as that one character's advance.
        if (line.underline_index >= 0) {
            auto index = static_cast<std::size_t>(line.underline_index);
            painter.underline(x + measure.width(text.substr(0, index)), y,
                              font.advance(static_cast<std::uint8_t>(text[index])), font);
        }
        y += line_height;
    }
    return total;
}

// --- Areas, lines and pixels -------------------------------------------------

int WINAPI FillRect(HDC hdc, LPCRECT lprc, HBRUSH hbr) {
    Target t = target(hdc);
    if (!t || lprc == nullptr) return 0;
    // Uses the brush passed by the caller, not the one selected in the DC.
    auto brush = t.graphics->resolve_brush(hbr);
    if (!brush) return 0;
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
    // R2_NOT inverts what is on the surface and reads no colour, so the 0 is only a filler.
    // Inverting the same area twice restores it.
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
    // From here the raster code is known to combine only brush and destination, so a two-operand
    // mode can express it.
    int rop2 = winsys::gdi::rop2_from_rop3(fdwRop);
    Box box = Box::from_size(nLeftRect, nTopRect, nWidth, nHeight);
    // Negative sizes extend to the left or up.
    if (nWidth < 0) box = {nLeftRect + nWidth, box.top, nLeftRect, box.bottom};
    // A top of 50 with a height of -20 becomes the span 30 to 50. The width is left as already
    // adjusted.
    if (nHeight < 0) box = {box.left, nTopRect + nHeight, box.right, nTopRect};
    Painter painter(*t.graphics, *t.dc);
    auto brush = t.graphics->resolve_brush(t.dc->state.brush);
    // Modes that need no brush, such as those for BLACKNESS or DSTINVERT, fill whatever brush is
    // selected. The others draw nothing when the brush is null or unresolved, yet the call still
    // returns TRUE.
    if (!winsys::gdi::rop2_uses_pen(rop2)) painter.fill_colour(box, 0, rop2);
    else if (brush && brush->style != BS_NULL) painter.fill(box, *brush, rop2);
    return TRUE;
}

DWORD WINAPI MoveTo(HDC hdc, int nXPos, int nYPos) {
    Target t = target(hdc);
    if (!t) return 0;
    POINT previous = std::exchange(t.dc->state.position, POINT{static_cast<INT>(nXPos), static_cast<INT>(nYPos)});
    // The previous position comes back with x in the low word and y in the high word, so a result
    // of 0 can be either (0, 0) or a failure.
    return static_cast<DWORD>(MAKELONG(previous.x, previous.y));
}

BOOL WINAPI LineTo(HDC hdc, int nXEnd, int nYEnd) {
    Target t = target(hdc);
    if (!t) return FALSE;
    POINT end{static_cast<INT>(nXEnd), static_cast<INT>(nYEnd)};
    Painter(*t.graphics, *t.dc).line(t.dc->state.position, end, selected_pen(t));
    // Moving the position to the end point lets successive calls draw a connected path. It must
    // follow the drawing, which starts from the old position.
    t.dc->state.position = end;
    return TRUE;
}

COLORREF WINAPI SetPixel(HDC hdc, int nXPos, int nYPos, COLORREF crColor) {
    Target t = target(hdc);
    if (!t) return CLR_INVALID;
    Painter painter(*t.graphics, *t.dc);
    // Reading first shows whether the point can be reached through this DC. If it yields nothing,
    // the call fails without drawing.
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
    // Icons come from the task's module resources, so this call needs the modules pointer as well
    // as a valid DC.
    if (!t || context == nullptr || context->modules == nullptr) return FALSE;
    auto image = winsys::modules::icon_image(*context->modules, hicon);
    if (!image) return FALSE;
    Painter(*t.graphics, *t.dc).icon(x, y, *image);
    return TRUE;
}

int WINAPI GetClipBox(HDC hdc, LPRECT lprc) {
    Target t = target(hdc);
    if (!t || lprc == nullptr) return ERROR;
    const auto& clip = t.dc->clip;
    // The clip region is in screen coordinates, and subtracting the DC's origin makes it relative
    // to the DC. With an origin of (100, 50), a clip spanning 100 to 300 across and 50 to 150 down
    // becomes 0 to 200 and 0 to 100.
    Box box = clip.bounds().offset(-t.dc->origin.x, -t.dc->origin.y);
    *lprc = box.to_rect();
    // Tested before the box count, because a region without boxes would otherwise be reported as
    // COMPLEXREGION. The rectangle has been written by then even for an empty clip.
    if (clip.empty()) return NULLREGION;
    return clip.boxes().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// --- Device and look ---------------------------------------------------------

int WINAPI GetDeviceCaps(HDC hdc, int nIndex) {
    Target t = target(hdc);
    if (!t) return 0;
    int width = t.graphics->screen_width();
    int height = t.graphics->screen_height();
    switch (nIndex) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // 254 / 960 is 25.4 / 96 in whole numbers. Multiplying first keeps the precision: a width of
    // 640 gives 169 after truncation. The 96 must agree with LOGPIXELSX below.
    case HORZSIZE: return width * 254 / 960; // millimetres at 96 pixels an inch
    case VERTSIZE: return height * 254 / 960;
    case HORZRES: return width;
    case VERTRES: return height;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1; // more than the device could list
    case NUMFONTS: return 0;
    case ASPECTX:
    case ASPECTY: return 36;
    // The diagonal of the 36 by 36 aspect above, about 50.9, rounded up.
    case ASPECTXY: return 51;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 20;
    case COLORRES: return 24;
    default: return 0;
    }
}

int WINAPI GetSystemMetrics(int nIndex) {
    GraphicsSystem* system = graphics();
    return system != nullptr ? system->metrics().get(nIndex) : 0;
}

COLORREF WINAPI GetSysColor(int nIndex) {
    GraphicsSystem* system = graphics();
    // Without a graphics system the result is 0, which is also the value of black.
    return system != nullptr ? system->colours().get(nIndex) : 0;
}

void WINAPI SetSysColors(int cDspElements, const INT* lpnDspElements, const COLORREF* lpdwRgbValues) {
    GraphicsSystem* system = graphics();
    if (system == nullptr || lpnDspElements == nullptr || lpdwRgbValues == nullptr) return;
    // The two arrays run in parallel, so both need cDspElements entries. A count of zero or less
    // changes nothing, and if an index is repeated its colours are set in array order.
    for (int i = 0; i < cDspElements; ++i) system->colours().set(lpnDspElements[i], lpdwRgbValues[i]);
}
