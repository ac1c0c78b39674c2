// The class calls. Class records are machine-wide, so a class word changed
// through any window is seen by every window of the class.
#include "winsys/user/window_api.h"
#include "winsys/user/window_system.h"

#include <algorithm>
#include <cstring>

using winsys::user::current_window_system;
using winsys::user::WindowClass;

namespace {

// Null for an unknown window, which the callers turn into a 0 result.
WindowClass* class_of(HWND hwnd) {
    const winsys::user::Window* w = current_window_system().tree().find(hwnd);
    return w != nullptr ? w->window_class : nullptr;
}

// Shows a class icon change on the minimized windows of the class.
void repaint_icons(WindowClass* cls) {
    auto& ws = current_window_system();
    ws.tree().for_each_in_order([&](winsys::user::Window& w) {
        if (w.window_class == cls && (w.style & WS_MINIMIZE) != 0)
            ws.painting().invalidate(w.handle, nullptr, TRUE);
    });
}

} // namespace

// Returns the atom of the new class, or 0 for a null argument or a refused registration.
ATOM RegisterClass(const WNDCLASS* lpwc) {
    if (lpwc == nullptr) return 0;
    auto& ws = current_window_system();
    WindowClass* cls = ws.classes().register_class(*lpwc);
    if (cls == nullptr) return 0;
    // The hook is optional, and a CS_GLOBALCLASS class is not tied to a program's module.
    if (ws.hooks().program_module && (cls->style & CS_GLOBALCLASS) == 0)
        cls->program_module = ws.hooks().program_module(lpwc->hInstance);
    return cls->atom;
}

// The instance is ignored: the class is found by name alone.
BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE) {
    return current_window_system().classes().unregister_class(lpszClassName) ? TRUE : FALSE;
}

// The menu and class names handed back point into the class record, so they are good only while
// the record lives and its strings stay unchanged. A menu given by number comes back as
// MAKEINTRESOURCE, and one never given as null.
BOOL GetClassInfo(HINSTANCE, LPCSTR lpszClassName, WNDCLASS* lpwc) {
    const WindowClass* cls = current_window_system().classes().find(lpszClassName);
    if (cls == nullptr || lpwc == nullptr) return FALSE;
    *lpwc = WNDCLASS{cls->style, cls->procedure, static_cast<int>(cls->extra.size()), cls->window_extra_bytes,
                     cls->instance, cls->icon, cls->cursor, cls->background,
                     cls->menu_name.empty() ? (cls->menu_id != 0 ? MAKEINTRESOURCE(cls->menu_id) : nullptr)
                                            : cls->menu_name.c_str(),
                     cls->name.c_str()};
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR lpszClassName, int cchClassName) {
    const WindowClass* cls = class_of(hwnd);
    if (cls == nullptr || lpszClassName == nullptr || cchClassName <= 0) return 0;
    // One byte is kept for the terminator: "button" with a buffer of 4 gives min(6, 3) = 3, so
    // "but" is stored and 3 returned.
    std::size_t n = std::min<std::size_t>(cls->name.size(), static_cast<std::size_t>(cchClassName - 1));
    std::memcpy(lpszClassName, cls->name.data(), n);
    lpszClassName[n] = '\0';
    return static_cast<int>(n);
}

WORD GetClassWord(HWND hwnd, int nIndex) {
    const WindowClass* cls = class_of(hwnd);
    if (cls == nullptr) return 0;
    switch (nIndex) {
    case GCW_HBRBACKGROUND: return cls->background;
    case GCW_HCURSOR: return cls->cursor;
    case GCW_HICON: return cls->icon;
    case GCW_HMODULE: return cls->instance;
    case GCW_CBWNDEXTRA: return static_cast<WORD>(cls->window_extra_bytes);
    case GCW_CBCLSEXTRA: return static_cast<WORD>(cls->extra.size());
    case GCW_STYLE: return cls->style;
    case GCW_ATOM: return cls->atom;
    // Other indexes are byte offsets into the class's extra bytes; a read that fails gives 0.
    default: {
        LONG v = 0;
        return winsys::user::read_extra(cls->extra, nIndex, 2, v) ? static_cast<WORD>(v) : 0;
    }
    }
}

WORD SetClassWord(HWND hwnd, int nIndex, WORD wNewWord) {
    WindowClass* cls = class_of(hwnd);
    if (cls == nullptr) return 0;
    // Taken before the switch, as the cases below overwrite the value to be returned.
    WORD old = GetClassWord(hwnd, nIndex);
    switch (nIndex) {
    case GCW_HBRBACKGROUND: cls->background = wNewWord; break;
    case GCW_HCURSOR: cls->cursor = wNewWord; break;
    case GCW_HICON:
        // Stored before the repaint is asked for, so that the minimized windows are drawn with the
        // new icon.
        cls->icon = wNewWord;
        repaint_icons(cls);
        break;
    case GCW_STYLE: cls->style = wNewWord; break;
    // These can be read but not changed; the 0 returned here does not mean that the old value was
    // 0.
    case GCW_HMODULE: case GCW_CBWNDEXTRA: case GCW_CBCLSEXTRA: case GCW_ATOM: return 0;
    default:
        if (!winsys::user::write_extra(cls->extra, nIndex, 2, wNewWord)) return 0;
    }
    return old;
}

// The procedure and the menu name are not given out as a LONG; GetClassLongPtr returns the
// procedure at pointer width.
LONG GetClassLong(HWND hwnd, int nIndex) {
    const WindowClass* cls = class_of(hwnd);
    if (cls == nullptr || nIndex == GCL_WNDPROC || nIndex == GCL_MENUNAME) return 0;
    LONG v = 0;
    return winsys::user::read_extra(cls->extra, nIndex, 4, v) ? v : 0;
}

// Negative indexes are refused, so this reaches the extra bytes only. The read comes first, both
// to fetch the old value and to reject an offset that does not fit before anything is written.
LONG SetClassLong(HWND hwnd, int nIndex, LONG nVal) {
    WindowClass* cls = class_of(hwnd);
    if (cls == nullptr || nIndex < 0) return 0;
    LONG old = 0;
    if (!winsys::user::read_extra(cls->extra, nIndex, 4, old)) return 0;
    winsys::user::write_extra(cls->extra, nIndex, 4, nVal);
    return old;
}

LONG_PTR GetClassLongPtr(HWND hwnd, int nIndex) {
    const WindowClass* cls = class_of(hwnd);
    if (cls == nullptr) return 0;
    if (nIndex == GCL_WNDPROC) return reinterpret_cast<LONG_PTR>(cls->procedure);
    return GetClassLong(hwnd, nIndex);
}

// Only the procedure is exchanged at full pointer width, and a null one is refused with the class
// unchanged. Other indexes go to SetClassLong, which stores four bytes, so the upper half of a
// 64-bit value is lost.
LONG_PTR SetClassLongPtr(HWND hwnd, int nIndex, LONG_PTR nVal) {
    WindowClass* cls = class_of(hwnd);
    if (cls == nullptr) return 0;
    if (nIndex == GCL_WNDPROC) {
        if (nVal == 0) return 0;
        auto old = reinterpret_cast<LONG_PTR>(cls->procedure);
        cls->procedure = reinterpret_cast<WNDPROC>(nVal);
        return old;
    }
    return SetClassLong(hwnd, nIndex, static_cast<LONG>(nVal));
}
