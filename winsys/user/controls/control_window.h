// What every control does the same way: reading its style and id, telling
// its parent through WM_COMMAND, asking the parent for its colours through
// WM_CTLCOLOR, drawing with its font, and the messages every control
// answers alike (WM_SETFONT, WM_GETFONT).
#pragma once

#include "winsys/user/controls/control_messages.h"
#include "winsys/user/controls/control_services.h"
#include "winsys/user/user_types.h"

#include <optional>
#include <string>

namespace winsys::user::controls {

DWORD style_of(HWND hwnd);
WORD id_of(HWND hwnd);
std::string text_of(HWND hwnd);
bool key_held(int vk);

// WM_COMMAND to the parent: wParam = id, lParam = MAKELONG(control, code).
void notify_parent(HWND control, UINT code);

// Sets the default colours of a control of `type` on `dc`, then lets the
// parent change them through WM_CTLCOLOR; returns the background brush.
HBRUSH control_colours(HWND control, HDC dc, UINT type);

// A DC of the control with its font selected, for measuring or drawing
// outside WM_PAINT; released on destruction.
class ControlDc {
  public:
    ControlDc(HWND hwnd, HFONT font);
    ~ControlDc();
    ControlDc(const ControlDc&) = delete;
    ControlDc& operator=(const ControlDc&) = delete;
    HDC dc() const { return dc_; }

  private:
    HWND hwnd_;
    HDC dc_;
    HGDIOBJ old_font_ = 0;
};

// BeginPaint .. EndPaint with the control's font selected.
class ControlPaint {
  public:
    ControlPaint(HWND hwnd, HFONT font);
    ~ControlPaint();
    ControlPaint(const ControlPaint&) = delete;
    ControlPaint& operator=(const ControlPaint&) = delete;
    HDC dc() const { return ps_.hdc; }
    const PAINTSTRUCT& paint() const { return ps_; }

  private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HGDIOBJ old_font_ = 0;
};

struct FontSize {
    int height = 16;        // a line
    int average_width = 7;
};
FontSize font_size(HDC dc);

// WM_SETFONT and WM_GETFONT for any control state; nullopt for other messages.
std::optional<LRESULT> handle_font_message(HWND hwnd, ControlState& state, UINT message, WPARAM wparam,
                                           LPARAM lparam);

// The control's state, attached at WM_NCCREATE and freed at WM_NCDESTROY.
template <typename State>
State* control_state(HWND hwnd, UINT message) {
    ControlServices* services = control_services_of(hwnd);
    if (services == nullptr) return nullptr;
    if (message == WM_NCCREATE) return &services->attach<State>(hwnd);
    return services->state<State>(hwnd);
}
void release_control_state(HWND hwnd);

} // namespace winsys::user::controls
