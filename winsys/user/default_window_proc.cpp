// DefWindowProc: what a window does with the messages its procedure passes on.
#include "winsys/user/message_constants.h"
#include "winsys/user/window_constants.h"
#include "winsys/user/window_system.h"

#include <algorithm>
#include <cstring>

namespace winsys::user {

namespace {

// `size` counts the terminator: "Hello" with size 4 stores "Hel" and a NUL and returns 3. Size 0
// has to be turned away first because size - 1u would wrap.
LRESULT copy_text(const std::string& text, WPARAM size, LPARAM buffer) {
    if (buffer == 0 || size == 0) return 0;
    auto* out = reinterpret_cast<char*>(buffer);
    std::size_t n = std::min<std::size_t>(text.size(), size - 1u);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

} // namespace

// Many cases only translate a message into a further one sent to a window, so a procedure can step
// in at each stage. Alt+F4, for example, runs from WM_SYSKEYDOWN through WM_SYSCOMMAND with
// SC_CLOSE and WM_CLOSE to destroy_window. An unknown handle gives 0.
LRESULT WindowSystem::default_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* w = tree_.find(hwnd);
    if (w == nullptr) return 0;
    switch (message) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lparam);
        // The name may be an integer resource id in place of a pointer, and reading that as a
        // string would access a meaningless address.
        if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        // Converted in place: the window rectangle comes in and the client rectangle goes out.
        auto* r = reinterpret_cast<RECT*>(lparam);
        if (r != nullptr) *r = client_from_window(*r, frame_shape(*w), settings_.metrics);
        return 0;
    }
    case WM_NCHITTEST:
        return hit_test(tree_.screen_rect(hwnd), frame_shape(*w), settings_.metrics,
                        POINT{static_cast<INT>(LOWORD(lparam)), static_cast<INT>(HIWORD(lparam))});
    case WM_NCACTIVATE:
        painting_.mark_frame(*w);
        return TRUE;
    case WM_NCPAINT:
        if (hooks_.paint_frame) hooks_.paint_frame(hwnd);
        // The frame hook may have destroyed the window, so the handle is tested again before the
        // menu bar is painted.
        if (hooks_.paint_menu_bar && tree_.is_window(hwnd)) hooks_.paint_menu_bar(hwnd);
        return 0;
    case WM_NCLBUTTONDOWN:
        // A hook that returns true has dealt with the press, and the menu is then not opened.
        if (hooks_.nonclient_mouse && hooks_.nonclient_mouse(hwnd, message, wparam, lparam)) return 0;
        // The menu bar and the system-menu box open their menus.
        if (wparam == HTMENU || (wparam == HTSYSMENU && (w->style & WS_SYSMENU) != 0))
            send(hwnd, WM_SYSCOMMAND, system_command(SC_MOUSEMENU), lparam);
        return 0;
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
        if (hooks_.nonclient_mouse) hooks_.nonclient_mouse(hwnd, message, wparam, lparam);
        return 0;
    // On the caption a double-click toggles: a maximized or minimized window is restored, another
    // one maximized, and neither happens without WS_MAXIMIZEBOX. On the system-menu box it closes
    // the window.
    case WM_NCLBUTTONDBLCLK:
        if (hooks_.nonclient_mouse && hooks_.nonclient_mouse(hwnd, message, wparam, lparam)) return 0;
        if (wparam == HTMENU) // a quick second press on the bar opens it again
            send(hwnd, WM_SYSCOMMAND, system_command(SC_MOUSEMENU), lparam);
        else if (wparam == HTCAPTION && (w->style & WS_MAXIMIZEBOX) != 0)
            send(hwnd, WM_SYSCOMMAND,
                 system_command((w->style & (WS_MAXIMIZE | WS_MINIMIZE)) != 0 ? SC_RESTORE : SC_MAXIMIZE), lparam);
        else if (wparam == HTSYSMENU && (w->style & WS_SYSMENU) != 0)
            send(hwnd, WM_SYSCOMMAND, system_command(SC_CLOSE), lparam);
        return 0;
    case WM_SETCURSOR: {
        // A parent's default handling asks its own parent first, so the outermost ancestor gets
        // the first say. wparam goes up unchanged, which lets each ancestor see that the request
        // is not about itself.
        if (w->parent != 0 && send(w->parent, WM_SETCURSOR, wparam, lparam) != 0) return TRUE;
        // Asked on behalf of a child, a parent only passes it up: the child shows its own cursor.
        if (wparam != hwnd) return FALSE;
        // The parent's procedure may have destroyed this window during the send, so the old
        // pointer cannot be used.
        w = tree_.find(hwnd);
        if (w == nullptr) return FALSE;
        if (static_cast<INT>(LOWORD(lparam)) == HTCLIENT) {
            // A class without a cursor leaves the current shape alone but still answers TRUE.
            if (w->window_class->cursor != 0) input_.set_cursor(w->window_class->cursor);
            return TRUE;
        }
        if (settings_.arrow_cursor != 0) input_.set_cursor(settings_.arrow_cursor);
        return FALSE;
    }
    case WM_MOUSEACTIVATE:
        if (w->parent != 0) {
            // Any nonzero answer from the parent decides; only 0 falls through to the default.
            LRESULT r = send(w->parent, message, wparam, lparam);
            if (r != 0) return r;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        // A minimized window is activated without receiving the focus.
        if (wparam != WA_INACTIVE && (w->style & WS_MINIMIZE) == 0) activation_.set_focus(hwnd);
        return 0;
    case WM_SETTEXT:
        w->text = lparam != 0 ? reinterpret_cast<const char*>(lparam) : "";
        painting_.mark_frame(*w);
        return TRUE;
    case WM_GETTEXT:
        return copy_text(w->text, wparam, lparam);
    // Excludes the terminator, so a WM_GETTEXT buffer needs one byte more than this.
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    // The begin and end pair marks the update region as painted; without it WM_PAINT would keep
    // coming back.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        painting_.begin_paint(hwnd, ps);
        painting_.end_paint(hwnd, ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = w->window_class->background;
        // 0 reports that the background was not erased, leaving that to the window's own painting.
        if (brush == 0) return 0;
        if (painting_.surface() != nullptr && wparam != 0)
            painting_.surface()->fill_background(
                static_cast<HDC>(wparam),
                RECT{0, 0, static_cast<INT>(width(w->client)), static_cast<INT>(height(w->client))},
                brush);
        return 1;
    }
    case WM_CLOSE:
        destroy_window(hwnd);
        return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
        return TRUE;
    // WM_SIZE and WM_MOVE originate here, so a procedure that keeps this message to itself does
    // not get them from this path.
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lparam);
        if (pos == nullptr) return 0;
        if ((pos->flags & SWP_NOSIZE) == 0) {
            // The minimized style is tested first and wins when both styles are set.
            WPARAM kind = (w->style & WS_MINIMIZE) != 0   ? SIZE_MINIMIZED
                          : (w->style & WS_MAXIMIZE) != 0 ? SIZE_MAXIMIZED
                                                          : SIZE_RESTORED;
            send(hwnd, WM_SIZE, kind, MAKELPARAM(width(w->client), height(w->client)));
        }
        // The WM_SIZE handler may have moved or destroyed the window, hence the fresh lookup
        // before its position is reported.
        if ((pos->flags & SWP_NOMOVE) == 0)
            if (const Window* again = tree_.find(hwnd))
                send(hwnd, WM_MOVE, 0, MAKELPARAM(again->client.left, again->client.top));
        return 0;
    }
    // With the mask, 0xF062 still matches SC_CLOSE, which is 0xF060.
    case WM_SYSCOMMAND:
        // The low four bits are the system's own (OS/2 mode sets them).
        switch (wparam & 0xFFF0) {
        case SC_CLOSE: send(hwnd, WM_CLOSE, 0, 0); return 0;
        case SC_MINIMIZE: show_window(hwnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: show_window(hwnd, SW_SHOWMAXIMIZED); return 0;
        case SC_RESTORE:
            // Only a minimized window is asked, and an answer of 0 keeps it minimized.
            if ((w->style & WS_MINIMIZE) != 0 && send(hwnd, WM_QUERYOPEN, 0, 0) == 0) return 0;
            show_window(hwnd, SW_RESTORE);
            return 0;
        case SC_MOVE:
        case SC_SIZE:
            // The hook gets wparam unmasked, including the low four bits.
            if (hooks_.move_or_size) hooks_.move_or_size(hwnd, wparam, lparam);
            return 0;
        case SC_KEYMENU:
        case SC_MOUSEMENU:
            if (hooks_.menu_command) hooks_.menu_command(hwnd, wparam, lparam);
            return 0;
        default: return 0;
        }
    case WM_SYSKEYUP:
        if (hooks_.system_key) hooks_.system_key(hwnd, message, wparam, lparam);
        return 0;
    case WM_SYSKEYDOWN:
        if (hooks_.system_key && hooks_.system_key(hwnd, message, wparam, lparam)) return 0;
        // 0x2000 in the high word is bit 29 of lparam, which Windows sets while Alt is held. The
        // close goes to the top-level window, so the keys work with a child focused.
        if (wparam == VK_F4 && (HIWORD(lparam) & 0x2000) != 0) {
            send(tree_.top_level(hwnd), WM_SYSCOMMAND, system_command(SC_CLOSE), 0);
        }
        return 0;
    case WM_SYSCHAR:
        // The typed character travels in lparam, so the menu code can match it to a menu's access
        // key.
        if ((HIWORD(lparam) & 0x2000) != 0)
            send(tree_.top_level(hwnd), WM_SYSCOMMAND, system_command(SC_KEYMENU), static_cast<LPARAM>(wparam));
        return 0;
    case WM_CANCELMODE:
        // The capture is released only if this window holds it; otherwise another window would
        // lose its own.
        if (input_.capture() == hwnd) input_.release_capture();
        return 0;
    default:
        return 0;
    }
}

} // namespace winsys::user
