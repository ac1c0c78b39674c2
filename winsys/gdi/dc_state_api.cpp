/*
 * Reads and changes the DrawingState of the DC behind a handle. The plain setters and getters go
 * through two templates that take a pointer to the field, so a setter returns the previous value
 * and a bad handle returns that call's failure value. SaveDC and RestoreDC copy the whole state to
 * and from the DC's stack.
 */
#include "winsys/gdi/dc_state_api.h"

#include "winsys/gdi/call_target.h"

#include <type_traits>
#include <utility>

using winsys::gdi::Target;
using winsys::gdi::target;

namespace {

using winsys::gdi::DrawingState;

// T is deduced from the field alone; type_identity_t lets the value and the failure constant
// convert to it.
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
    // Clearing the top byte also keeps a stored colour from ever equalling CLR_INVALID.
    return swap_state(hdc, &DrawingState::text_colour, crColor & 0x00FFFFFFu, CLR_INVALID);
}
COLORREF WINAPI GetTextColor(HDC hdc) { return read_state(hdc, &DrawingState::text_colour, CLR_INVALID); }
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF crColor) {
    return swap_state(hdc, &DrawingState::background_colour, crColor & 0x00FFFFFFu, CLR_INVALID);
}
COLORREF WINAPI GetBkColor(HDC hdc) { return read_state(hdc, &DrawingState::background_colour, CLR_INVALID); }

int WINAPI SetBkMode(HDC hdc, int fnBkMode) {
    if (fnBkMode != TRANSPARENT && fnBkMode != OPAQUE) return 0;
    return swap_state(hdc, &DrawingState::background_mode, fnBkMode, 0);
}
int WINAPI GetBkMode(HDC hdc) { return read_state(hdc, &DrawingState::background_mode, 0); }

UINT WINAPI SetTextAlign(HDC hdc, UINT fuAlign) { return swap_state(hdc, &DrawingState::text_align, fuAlign, 0); }
UINT WINAPI GetTextAlign(HDC hdc) { return read_state(hdc, &DrawingState::text_align, 0); }

int WINAPI SetROP2(HDC hdc, int fnDrawMode) {
    if (fnDrawMode < R2_BLACK || fnDrawMode > R2_WHITE) return 0;
    return swap_state(hdc, &DrawingState::rop2, fnDrawMode, 0);
}
int WINAPI GetROP2(HDC hdc) { return read_state(hdc, &DrawingState::rop2, 0); }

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
    // A negative level counts back from the newest: with three saved states, -1 gives 3 + -1 + 1 =
    // 3 and -3 gives 1.
    int level = nSavedDC < 0 ? depth + nSavedDC + 1 : nSavedDC;
    if (level < 1 || level > depth) return FALSE;
    t.dc->state = t.dc->saved[static_cast<std::size_t>(level - 1)];
    // Drops the restored level and those above it, so restoring level 2 of 3 leaves one.
    t.dc->saved.resize(static_cast<std::size_t>(level - 1));
    return TRUE;
}

DWORD WINAPI GetDCOrg(HDC hdc) {
    Target t = target(hdc);
    return t ? static_cast<DWORD>(MAKELONG(t.dc->origin.x, t.dc->origin.y)) : 0;
}
