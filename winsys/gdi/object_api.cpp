/*
 * Makes, selects, deletes and reads back pens, brushes and fonts on behalf of the running task.
 * The creating calls check and normalise their arguments, then store a record in the machine-wide
 * object table, which hands back a handle. Selecting only writes that handle into the DC's state,
 * so the object must outlive its selection, and deletion checks for that. Calls that find no
 * graphics for the caller return 0 or FALSE.
 */
#include "winsys/gdi/object_api.h"

#include "winsys/gdi/call_target.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>
#include <variant>

using winsys::gdi::BrushObject;
using winsys::gdi::calling_graphics;
using winsys::gdi::FontObject;
using winsys::gdi::GraphicsSystem;
using winsys::gdi::PenObject;
using winsys::gdi::Target;
using winsys::gdi::target;

namespace {

// The shared last step of the creating calls; 0 means either no graphics or no handle left.
HGDIOBJ create_object(winsys::gdi::GdiObject object) {
    GraphicsSystem* system = calling_graphics();
    return system != nullptr ? system->objects().create(std::move(object)) : 0;
}

} // namespace

HPEN WINAPI CreatePen(int fnPenStyle, int nWidth, COLORREF crColor) {
    if (fnPenStyle < static_cast<int>(PS_SOLID) || fnPenStyle > static_cast<int>(PS_INSIDEFRAME)) return 0;
    // Widths of 0 and below become 1. The mask drops the colour's top byte, so 0x02123456 is
    // stored as 0x00123456.
    return create_object(PenObject{static_cast<UINT>(fnPenStyle), std::max(nWidth, 1), crColor & 0x00FFFFFFu});
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* lplgpn) {
    if (lplgpn == nullptr) return 0;
    // The style check and the width minimum are left to CreatePen, so both ways of making a pen
    // obey the same rules.
    return CreatePen(lplgpn->lopnStyle, lplgpn->lopnWidth.x, lplgpn->lopnColor);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF crColor) {
    return create_object(BrushObject{BS_SOLID, crColor & 0x00FFFFFFu, 0});
}

HBRUSH WINAPI CreateHatchBrush(int fnStyle, COLORREF crColor) {
    if (fnStyle < HS_HORIZONTAL || fnStyle > HS_DIAGCROSS) return 0;
    return create_object(BrushObject{BS_HATCHED, crColor & 0x00FFFFFFu, fnStyle});
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* lplb) {
    if (lplb == nullptr) return 0;
    switch (lplb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lplb->lbColor);
    // No new object is made: the caller gets the shared stock handle, which DeleteObject accepts
    // with TRUE and leaves in place.
    case BS_NULL: return GetStockObject(NULL_BRUSH);
    case BS_HATCHED: return CreateHatchBrush(lplb->lbHatch, lplb->lbColor);
    default: return 0;
    }
}

HFONT WINAPI CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight, BYTE fbItalic,
                        BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet, BYTE fbOutputPrecision,
                        BYTE fbClipPrecision, BYTE fbQuality, BYTE fbPitchAndFamily, LPCSTR lpszFace) {
    // Zeroing the record matters for the name: strncpy below writes at most 31 bytes and adds no
    // terminator to a longer name, so the last byte must already be 0.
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
    if (lpszFace != nullptr) std::strncpy(font.lfFaceName, lpszFace, LF_FACESIZE - 1);
    return CreateFontIndirect(&font);
}

HFONT WINAPI CreateFontIndirect(const LOGFONT* lplf) {
    if (lplf == nullptr) return 0;
    FontObject font{*lplf};
    // A caller's record may fill all 32 bytes without a terminator. The cut is made in the copy,
    // leaving the caller's record alone.
    font.logfont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return create_object(font);
}

HGDIOBJ WINAPI GetStockObject(int fnObject) {
    GraphicsSystem* system = calling_graphics();
    return system != nullptr ? system->objects().stock(fnObject) : 0;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ hgdiobj) {
    Target t = target(hdc);
    if (!t) return 0;
    const auto* object = t.graphics->objects().find(hgdiobj);
    if (object == nullptr) return 0;
    // The object's kind picks which of the DC's three handles is replaced. The last branch takes
    // anything that is not a pen or brush, so a new kind in GdiObject would land in the font slot
    // without a compile error.
    HGDIOBJ* slot = std::visit(
        [&](const auto& kind) -> HGDIOBJ* {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, PenObject>) return &t.dc->state.pen;
            else if constexpr (std::is_same_v<Kind, BrushObject>) return &t.dc->state.brush;
            else return &t.dc->state.font;
        },
        *object);
    // Returning the old handle lets the caller put it back later, which it must do before deleting
    // the new object.
    return std::exchange(*slot, hgdiobj);
}

BOOL WINAPI DeleteObject(HGDIOBJ hgdiobj) {
    GraphicsSystem* system = calling_graphics();
    if (system == nullptr || system->objects().find(hgdiobj) == nullptr) return FALSE;
    // This comes before the selection test because stock objects may well be selected somewhere,
    // and deleting one must still report TRUE.
    if (system->objects().is_stock(hgdiobj)) return TRUE;
    if (system->is_selected_anywhere(hgdiobj)) return FALSE;
    return system->objects().remove(hgdiobj) ? TRUE : FALSE;
}

int WINAPI GetObject(HGDIOBJ hgdiobj, int cbBuffer, LPVOID lpvObject) {
    GraphicsSystem* system = calling_graphics();
    if (system == nullptr) return 0;
    const auto* object = system->objects().find(hgdiobj);
    if (object == nullptr) return 0;
    // A null buffer asks for the full size whatever cbBuffer says. Otherwise a short buffer gets
    // the leading bytes only, and a negative size counts as 0.
    auto copy_out = [&](const auto& record) {
        int size = static_cast<int>(sizeof(record));
        if (lpvObject == nullptr) return size;
        int copied = std::clamp(cbBuffer, 0, size);
        std::memcpy(lpvObject, &record, static_cast<std::size_t>(copied));
        return copied;
    };
    // Pens and brushes are kept in internal structs, so their public records are built here; a
    // font's LOGFONT is copied as stored.
    return std::visit(
        [&](const auto& kind) -> int {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, PenObject>)
                return copy_out(LOGPEN{kind.style, POINT{static_cast<INT>(kind.width), 0}, kind.colour});
            else if constexpr (std::is_same_v<Kind, BrushObject>)
                return copy_out(LOGBRUSH{kind.style, kind.colour, static_cast<INT>(kind.hatch)});
            else
                return copy_out(kind.logfont);
        },
        *object);
}
