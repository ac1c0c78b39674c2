// The "static" class: text (left, centred, right, with or without word
// wrap), icons, filled rectangles and empty frames. Statics take no mouse
// input: clicks fall through to the window beneath, so a dialog that paints
// icons over its frames gets the clicks on them.
#include "winsys/gdi/gdi_api.h"
#include "winsys/kernel/modules/module_api.h"
#include "winsys/user/controls/control_drawing.h"
#include "winsys/user/controls/control_procedures.h"
#include "winsys/user/controls/control_window.h"
#include "winsys/user/user_api.h"

#include <cstdlib>

namespace winsys::user::controls {

namespace {

// The icon handle is used by the SS_ICON kind alone, and 0 means no icon, in which case paint
// draws nothing at all for that kind. The font that paint uses comes from the ControlState base.
struct StaticState : ControlState {
    HICON icon = 0;
};

// The kind is a number in the low four bits, not a set of flags, so it is compared whole. Flags
// lie above it: SS_NOPREFIX | SS_CENTER is 0x81, which gives kind 1, SS_CENTER.
DWORD kind_of(DWORD style) { return style & 0x0F; }

// Finds an icon from the control's text, in the resources of the instance that owns the window.
// "#32" loads the icon with id 32. "#0", "#abc" and "#70000" give 0, since an id must lie in 1 to
// 0xFFFF.
HICON icon_named(HWND hwnd, const std::string& name) {
    if (name.empty()) return 0;
    const auto instance = static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE));
    if (name[0] == '#') {
        const long id = std::strtol(name.c_str() + 1, nullptr, 10);
        if (id <= 0 || id > 0xFFFF) return 0;
        return LoadIcon(instance, MAKEINTRESOURCE(static_cast<WORD>(id)));
    }
    return LoadIcon(instance, name.c_str());
}

void paint(HWND hwnd, StaticState& s) {
    ControlPaint p(hwnd, s.font);
    HDC dc = p.dc();
    RECT client;
    GetClientRect(hwnd, &client);
    const DWORD style = style_of(hwnd);
    const DWORD kind = kind_of(style);
    // Rectangles and frames return before control_colours is called, so the parent has no say in
    // their colours.
    switch (kind) {
    case SS_BLACKRECT: fill_colour(dc, client, COLOR_WINDOWFRAME); return;
    case SS_GRAYRECT: fill_colour(dc, client, COLOR_BACKGROUND); return;
    case SS_WHITERECT: fill_colour(dc, client, COLOR_WINDOW); return;
    // Frames draw only their outline: what lies inside belongs to the parent.
    case SS_BLACKFRAME: draw_outline(dc, client, COLOR_WINDOWFRAME); return;
    case SS_GRAYFRAME: draw_outline(dc, client, COLOR_BACKGROUND); return;
    case SS_WHITEFRAME: draw_outline(dc, client, COLOR_WINDOW); return;
    case SS_USERITEM: return;
    case SS_ICON:
        if (s.icon != 0) {
            HBRUSH brush = control_colours(hwnd, dc, CTLCOLOR_STATIC);
            FillRect(dc, &client, brush);
            DrawIcon(dc, 0, 0, s.icon);
        }
        return;
    default: break;
    }
    HBRUSH brush = control_colours(hwnd, dc, CTLCOLOR_STATIC);
    FillRect(dc, &client, brush);
    // This must follow control_colours, or a text colour chosen there would replace the grey of a
    // disabled control.
    if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    UINT format = DT_EXPANDTABS;
    switch (kind) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT; break;
    case SS_SIMPLE: format |= DT_LEFT | DT_SINGLELINE; break;
    // SS_LEFT lands here, and so does any kind without a case of its own.
    default: format |= DT_LEFT | DT_WORDBREAK; break;
    }
    if ((style & SS_NOPREFIX) != 0) format |= DT_NOPREFIX;
    const std::string text = text_of(hwnd);
    DrawText(dc, text.c_str(), -1, &client, format);
}

} // namespace

LRESULT CALLBACK static_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    StaticState* s = control_state<StaticState>(hwnd, message);
    if (s == nullptr) return DefWindowProc(hwnd, message, wparam, lparam);
    // The optional tells "handled" apart from the answer itself, so a font message answered with 0
    // still ends here.
    if (auto r = handle_font_message(hwnd, *s, message, wparam, lparam)) return *r;
    const DWORD kind = kind_of(style_of(hwnd));
    switch (message) {
    case WM_CREATE:
        if (kind == SS_ICON) {
            // The text is already stored at this point, because WM_NCCREATE went to DefWindowProc
            // before WM_CREATE came.
            s->icon = icon_named(hwnd, text_of(hwnd));
            if (s->icon != 0) {
                const int size = GetSystemMetrics(SM_CXICON);
                SetWindowPos(hwnd, 0, 0, 0, size, GetSystemMetrics(SM_CYICON), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        return 0;
    case WM_NCDESTROY: {
        // The default handling runs first and its result is kept. Once the state is released, s
        // must not be used again.
        const LRESULT r = DefWindowProc(hwnd, message, wparam, lparam);
        release_control_state(hwnd);
        return r;
    }
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    // Nonzero reports the erasing as done. paint fills the background itself for the kinds that
    // need one, and frames keep what is already inside them.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd, *s); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETTEXT: {
        // The new text must be stored before icon_named runs, since text_of reads it back from the
        // window.
        const LRESULT r = DefWindowProc(hwnd, message, wparam, lparam);
        if (kind == SS_ICON) s->icon = icon_named(hwnd, text_of(hwnd));
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case STM_GETICON: return s->icon;
    case STM_SETICON: {
        const HICON old = s->icon;
        s->icon = static_cast<HICON>(wparam);
        InvalidateRect(hwnd, nullptr, TRUE);
        // The replaced handle goes back to the sender and is not destroyed here.
        return old;
    }
    default: break;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

} // namespace winsys::user::controls
