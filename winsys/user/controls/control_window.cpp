#include "winsys/user/controls/control_window.h"

#include "winsys/gdi/gdi_api.h"
#include "winsys/user/controls/control_messages.h"
#include "winsys/user/user_api.h"

namespace winsys::user::controls {

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

WORD id_of(HWND hwnd) { return GetWindowWord(hwnd, GWW_ID); }

std::string text_of(HWND hwnd) {
    const int n = GetWindowTextLength(hwnd);
    // One byte more than the length holds the terminator GetWindowText writes; the resize then
    // cuts the string to what was really copied.
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    const int got = GetWindowText(hwnd, text.data(), n + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

// GetKeyState sets the top bit while the key is down, which makes the value negative; the toggle
// bit alone does not.
bool key_held(int vk) { return GetKeyState(vk) < 0; }

void notify_parent(HWND control, UINT code) {
    HWND parent = GetParent(control);
    if (parent == 0) return;
    SendMessage(parent, WM_COMMAND, id_of(control), MAKELONG(control, code));
}

HBRUSH control_colours(HWND control, HDC dc, UINT type) {
    // Buttons too take the window colours unless the parent says otherwise:
    // a check box shows the dialog's background, a push button paints its
    // own face.
    int background = COLOR_WINDOW;
    int text = COLOR_WINDOWTEXT;
    if (type == CTLCOLOR_SCROLLBAR) {
        background = COLOR_SCROLLBAR;
    }
    SetTextColor(dc, GetSysColor(text));
    SetBkColor(dc, GetSysColor(background));
    HWND parent = GetParent(control);
    if (parent != 0) {
        const auto brush = static_cast<HBRUSH>(
            SendMessage(parent, WM_CTLCOLOR, static_cast<WPARAM>(dc), MAKELONG(control, type)));
        if (brush != 0) return brush;
    }
    return static_cast<HBRUSH>(background + 1);
}

ControlDc::ControlDc(HWND hwnd, HFONT font) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
    if (dc_ != 0 && font != 0) old_font_ = SelectObject(dc_, font);
}

ControlDc::~ControlDc() {
    if (dc_ == 0) return;
    if (old_font_ != 0) SelectObject(dc_, old_font_);
    ReleaseDC(hwnd_, dc_);
}

ControlPaint::ControlPaint(HWND hwnd, HFONT font) : hwnd_(hwnd) {
    BeginPaint(hwnd, &ps_);
    if (ps_.hdc != 0 && font != 0) old_font_ = SelectObject(ps_.hdc, font);
}

ControlPaint::~ControlPaint() {
    if (ps_.hdc != 0 && old_font_ != 0) SelectObject(ps_.hdc, old_font_);
    EndPaint(hwnd_, &ps_);
}

FontSize font_size(HDC dc) {
    FontSize size;
    TEXTMETRIC tm{};
    // Without a DC or metrics the defaults of FontSize remain, so callers get a positive height
    // and width to divide by.
    if (dc != 0 && GetTextMetrics(dc, &tm)) {
        size.height = tm.tmHeight > 0 ? tm.tmHeight : size.height;
        size.average_width = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : size.average_width;
    }
    return size;
}

std::optional<LRESULT> handle_font_message(HWND hwnd, ControlState& state, UINT message, WPARAM wparam,
                                           LPARAM lparam) {
    if (message == WM_GETFONT) return static_cast<LRESULT>(state.font);
    if (message != WM_SETFONT) return std::nullopt;
    state.font = static_cast<HFONT>(wparam);
    // The low word of lParam is WM_SETFONT's redraw flag.
    if (LOWORD(lparam) != 0) InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

void release_control_state(HWND hwnd) {
    if (ControlServices* services = control_services_of(hwnd)) services->detach(hwnd);
}

} // namespace winsys::user::controls
