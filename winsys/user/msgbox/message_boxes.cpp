/*
 * Shows modal message boxes as real windows and returns the id of the button chosen. show builds
 * an OpenBox on its own stack, lists it in open_, creates the windows, disables those that must
 * wait, and runs a message loop until box.result is nonzero, WM_QUIT comes or the box is gone.
 * Clicks reach result through button_procedure and WM_COMMAND, keys through on_key, which sees
 * messages before they are dispatched. The window procedures have only a handle and find their box
 * with box_of. active_box and press let outside code read and click the box opened last.
 */
#include "winsys/user/msgbox/message_boxes.h"

#include "winsys/base/charset/code_pages.h"
#include "winsys/base/context/task_context.h"
#include "winsys/gdi/gdi_api.h"
#include "winsys/gdi/rect_api.h"
#include "winsys/kernel/modules/module_resources.h"
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/user/input_api.h"
#include "winsys/user/message_api.h"
#include "winsys/user/msgbox/message_box_api.h"
#include "winsys/user/paint_api.h"
#include "winsys/user/window_api.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace winsys::user::msgbox {

namespace {

constexpr int kFallbackCharWidth = 8;
constexpr int kFallbackLineHeight = 16;
constexpr char kDefaultCaption[] = "Error";

// A COLOR_ index plus one stands for a system brush; the one added keeps index 0 from looking like
// a null handle.
HBRUSH system_brush(int colour) { return static_cast<HBRUSH>(colour + 1); }

std::string plain(const char* text) {
    std::string out;
    for (const char* p = text; *p != 0; ++p)
        if (*p != '&') out.push_back(*p);
    return out;
}

// Ignores case in the ANSI character set, so "ok" matches "OK". The lengths must agree first,
// which also keeps b[i] in range, and the casts keep bytes above 127 from turning negative.
bool same_text(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (charset::ansi_lower(static_cast<std::uint8_t>(a[i])) != charset::ansi_lower(static_cast<std::uint8_t>(b[i])))
            return false;
    return true;
}

LPCSTR icon_name(UINT style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
    }
}

// A context like the caller's but with no fault injection: the system keeps
// a reserve for its system-modal box.
class ReserveScope {
  public:
    // Inactive, or without a current context, it does nothing. Only faults is changed, and only in
    // the copy, so the caller's own context stays as it was.
    explicit ReserveScope(bool active) {
        kernel::TaskContext* context = kernel::try_current_context();
        if (!active || context == nullptr) return;
        copy_ = std::make_unique<kernel::TaskContext>(*context);
        copy_->faults = nullptr;
        scope_ = std::make_unique<kernel::ScopedTaskContext>(*copy_);
    }

  private:
    std::unique_ptr<kernel::TaskContext> copy_;
    // Declared after copy_ so that it is destroyed first, while the context it was given still
    // exists.
    std::unique_ptr<kernel::ScopedTaskContext> scope_;
};

} // namespace

// One box while show runs. open_ holds a bare pointer to it, so it must be taken off the list
// before show returns. specs, buttons and layout.buttons run in parallel by index, and result 0
// means no answer yet.
struct MessageBoxes::OpenBox {
    HWND window = 0;
    UINT style = 0;
    std::string caption;
    std::string text;
    std::vector<ButtonSpec> specs;
    std::vector<HWND> buttons;
    BoxLayout layout;
    HICON icon = 0;
    int result = 0;
    HWND pressed = 0; // the button held down by the mouse
};

// While CreateWindowEx is still running box.window is 0, so the creation messages find no box and
// fall to DefWindowProc.
LRESULT CALLBACK box_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    MessageBoxes* boxes = current_message_boxes();
    MessageBoxes::OpenBox* box = boxes != nullptr ? boxes->box_of(hwnd) : nullptr;
    if (box != nullptr) {
        switch (message) {
        case WM_PAINT: boxes->paint_box(*box, hwnd); return 0;
        case WM_COMMAND:
            // Only a notification from a control, with code 0 and a window handle in the low word,
            // counts as an answer. Setting result does not close the window: run sees it and
            // stops, and show destroys the box.
            if (HIWORD(lparam) == 0 && LOWORD(lparam) != 0) box->result = wparam;
            return 0;
        case WM_CLOSE:
            // Without a cancel answer, as in a Yes/No box, the request is ignored and the box
            // stays.
            if (int cancel = cancel_result(box->style); cancel != 0) box->result = cancel;
            return 0;
        default: break;
        }
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK button_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    MessageBoxes* boxes = current_message_boxes();
    MessageBoxes::OpenBox* box = boxes != nullptr ? boxes->box_of(hwnd) : nullptr;
    if (box != nullptr) {
        switch (message) {
        case WM_PAINT: boxes->paint_button(*box, hwnd); return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, FALSE); return 0;
        case WM_LBUTTONDOWN:
            box->pressed = hwnd;
            // Capture brings the release here even when the cursor has left the button.
            SetCapture(hwnd);
            SetFocus(hwnd);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_LBUTTONUP: {
            if (box->pressed != hwnd) return 0;
            box->pressed = 0;
            ReleaseCapture();
            InvalidateRect(hwnd, nullptr, FALSE);
            RECT client;
            GetClientRect(hwnd, &client);
            // Under capture the cursor can be left of or above the button, so the words are read
            // as signed: 0xFFFB is -5, not 65531.
            const POINT at{static_cast<INT>(static_cast<std::int16_t>(LOWORD(lparam))),
                           static_cast<INT>(static_cast<std::int16_t>(HIWORD(lparam)))};
            // Letting go outside the button calls the click off. The id sent is the one create_box
            // passed as the child's menu handle.
            if (contains(client, at))
                SendMessage(GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(GetWindowWord(hwnd, GWW_ID)),
                            MAKELPARAM(hwnd, 0));
            return 0;
        }
        default: break;
        }
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

MessageBoxes::MessageBoxes(WindowSystem& windows) : windows_(windows) {
    windows_.classes().register_system_class(kBoxClass, box_procedure, 0);
    windows_.classes().register_system_class(kButtonClass, button_procedure, 0);
    windows_.services().message_boxes = this;
}

MessageBoxes::~MessageBoxes() {
    // Cleared only if it still points here, so another instance that has taken the slot keeps it.
    if (windows_.services().message_boxes == this) windows_.services().message_boxes = nullptr;
}

MessageBoxes* current_message_boxes() {
    WindowSystem* windows = try_current_window_system();
    return windows != nullptr ? windows->services().message_boxes : nullptr;
}

MessageBoxes::OpenBox* MessageBoxes::box_of(HWND hwnd) const {
    for (OpenBox* box : open_) {
        if (box->window == hwnd) return box;
        if (std::find(box->buttons.begin(), box->buttons.end(), hwnd) != box->buttons.end()) return box;
    }
    return nullptr;
}

void MessageBoxes::beep(UINT type) {
    beeps_.push_back(type);
    if (beep_listener_) beep_listener_(type);
}

HWND MessageBoxes::create_box(OpenBox& box, HWND owner) {
    WindowDc screen(windows_.painting(), 0, false);
    const MeasureText measure = [&screen](std::string_view text) {
        if (text.empty()) return 0;
        const DWORD extent = screen.dc() != 0 ? GetTextExtent(screen.dc(), text.data(),
                                                              static_cast<int>(text.size()))
                                              : 0;
        // Without a device, or with a measured width of 0, each character counts as 8 pixels:
        // "Cancel" becomes 48.
        return LOWORD(extent) != 0 ? static_cast<int>(LOWORD(extent)) : kFallbackCharWidth * static_cast<int>(text.size());
    };
    TEXTMETRIC tm{};
    const int line = screen.dc() != 0 && GetTextMetrics(screen.dc(), &tm) && tm.tmHeight > 0
                         ? tm.tmHeight
                         : kFallbackLineHeight;
    kernel::TaskContext* context = kernel::try_current_context();
    if (LPCSTR name = icon_name(box.style); name != nullptr && context != nullptr && context->modules != nullptr)
        box.icon = modules::load_icon(*context->modules, 0, name);
    const RECT screen_rect = windows_.settings().screen;
    box.layout = layout_box(box.text, icon_name(box.style) != nullptr, box.specs, width(screen_rect), line, measure);

    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    FrameShape shape;
    shape.style = style;
    const FrameInsets in = frame_insets(shape, windows_.settings().metrics);
    // The layout gives the client area; the frame is added round it because CreateWindowEx takes
    // the outer size. On a screen 640 wide a box 300 wide starts at x = 170.
    const int w = box.layout.client_width + in.left + in.right;
    const int h = box.layout.client_height + in.top + in.bottom;
    const int x = screen_rect.left + (width(screen_rect) - w) / 2;
    const int y = screen_rect.top + (height(screen_rect) - h) / 2;
    // No WS_VISIBLE: the box stays hidden until show has disabled the other windows.
    box.window = CreateWindowEx(0, kBoxClass, box.caption.c_str(), style, x, y, w, h, owner, 0, 0, nullptr);
    if (box.window == 0) return 0;
    for (std::size_t i = 0; i < box.specs.size(); ++i) {
        const RECT& r = box.layout.buttons[i];
        const HWND b = CreateWindowEx(0, kButtonClass, box.specs[i].text, WS_CHILD | WS_VISIBLE, r.left, r.top, width(r),
                                      height(r), box.window, static_cast<HMENU>(box.specs[i].id), 0, nullptr);
        if (b == 0) {
            // All or nothing: a box missing a button is taken down, and window 0 tells show that
            // it failed.
            DestroyWindow(box.window);
            box.window = 0;
            return 0;
        }
        box.buttons.push_back(b);
    }
    return box.window;
}

int MessageBoxes::show(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    if (windows_.calling_task() == 0) return 0; // a box needs a task's message loop
    const bool reserve = (style & MB_MODEMASK) == MB_SYSTEMMODAL && caption == nullptr;
    OpenBox box;
    box.style = style;
    box.text = text != nullptr ? text : "";
    box.caption = caption != nullptr ? caption : kDefaultCaption;
    box.specs = buttons_for(style);
    if (owner != 0 && !windows_.tree().is_window(owner)) owner = 0;
    // Only top-level windows are disabled below, so a child owner is replaced by the top-level
    // window it belongs to.
    if (owner != 0) owner = windows_.tree().top_level(owner);

    // Listed before its windows exist, so that the window procedures can find it as soon as the
    // handles are set.
    open_.push_back(&box);
    {
        ReserveScope scope(reserve);
        create_box(box, owner);
    }
    if (box.window == 0) {
        open_.erase(std::find(open_.begin(), open_.end(), &box));
        return 0;
    }

    // Whose input waits meanwhile: the owner; every window of the task; every window.
    std::vector<HWND> disabled;
    const HTASK me = windows_.calling_task();
    for (HWND top : windows_.tree().top_levels()) {
        const Window* w = windows_.tree().find(top);
        // Windows already disabled are left out, or they would come back enabled when the box
        // closes.
        if (w == nullptr || top == box.window || (w->style & WS_DISABLED) != 0) continue;
        const UINT mode = style & MB_MODEMASK;
        const bool wanted = top == owner || (mode == MB_TASKMODAL && w->task == me) || mode == MB_SYSTEMMODAL;
        if (wanted) disabled.push_back(top);
    }
    for (HWND top : disabled) EnableWindow(top, FALSE);

    ShowWindow(box.window, SW_SHOW);
    SetActiveWindow(box.window);
    const std::size_t first = default_button(style, box.buttons.size());
    if ((style & MB_NOFOCUS) == 0 && first < box.buttons.size()) SetFocus(box.buttons[first]);
    UpdateWindow(box.window);

    run(box);

    // Enabled before the box is destroyed, and so before the owner is made active again. A window
    // may have gone while the box was up, hence the IsWindow test.
    for (auto it = disabled.rbegin(); it != disabled.rend(); ++it)
        if (IsWindow(*it)) EnableWindow(*it, TRUE);
    if (IsWindow(box.window)) DestroyWindow(box.window);
    if (owner != 0 && IsWindow(owner) && IsWindowVisible(owner)) SetActiveWindow(owner);
    open_.erase(std::find(open_.begin(), open_.end(), &box));
    return box.result;
}

void MessageBoxes::run(OpenBox& box) {
    std::optional<int> quit;
    while (box.result == 0) {
        MSG msg{};
        if (!GetMessage(&msg, 0, 0, 0)) {
            quit = static_cast<int>(msg.wParam);
            break;
        }
        // The box can be destroyed by a message handled inside GetMessage or DispatchMessage;
        // result is then left at 0, and show returns that.
        if (!IsWindow(box.window)) break;
        if (box_of(msg.hwnd) == &box && on_key(box, msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (quit) PostQuitMessage(*quit); // the loop it interrupted ends too
}

bool MessageBoxes::on_key(OpenBox& box, const MSG& msg) {
    if (msg.message == WM_KEYDOWN) {
        switch (msg.wParam) {
        case VK_RETURN: {
            const HWND focus = GetFocus();
            auto it = std::find(box.buttons.begin(), box.buttons.end(), focus);
            // The focused button wins over the default one, which is used only when none of the
            // box's buttons has the focus.
            const std::size_t i = it != box.buttons.end() ? static_cast<std::size_t>(it - box.buttons.begin())
                                                          : default_button(box.style, box.buttons.size());
            box.result = box.specs[i].id;
            return true;
        }
        case VK_SPACE: {
            auto it = std::find(box.buttons.begin(), box.buttons.end(), GetFocus());
            if (it != box.buttons.end()) box.result = box.specs[static_cast<std::size_t>(it - box.buttons.begin())].id;
            return true;
        }
        case VK_ESCAPE:
            if (int cancel = cancel_result(box.style); cancel != 0) box.result = cancel;
            // Taken even when there is nothing to cancel, so Esc has no effect in such a box.
            return true;
        case VK_TAB: move_focus(box, GetKeyState(VK_SHIFT) < 0 ? -1 : 1); return true;
        case VK_LEFT:
        case VK_UP: move_focus(box, -1); return true;
        case VK_RIGHT:
        case VK_DOWN: move_focus(box, 1); return true;
        default: break;
        }
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        // A button's mnemonic, with or without Alt.
        for (std::size_t i = 0; i < box.specs.size(); ++i) {
            // A letter key has the code of its capital, so "&Yes" is matched by 0x59, and a label
            // with a small mnemonic works as well. The first button with the letter wins.
            const char* amp = std::strchr(box.specs[i].text, '&');
            if (amp != nullptr && amp[1] != 0 &&
                charset::ansi_upper(static_cast<std::uint8_t>(amp[1])) == (msg.wParam & 0xFF)) {
                box.result = box.specs[i].id;
                return true;
            }
        }
    }
    return false;
}

void MessageBoxes::move_focus(OpenBox& box, int step) {
    if (box.buttons.empty()) return;
    auto it = std::find(box.buttons.begin(), box.buttons.end(), GetFocus());
    const int n = static_cast<int>(box.buttons.size());
    const int at = it != box.buttons.end() ? static_cast<int>(it - box.buttons.begin()) : 0;
    // Adding n keeps the remainder from going negative: with 3 buttons, step -1 from 0 gives (0 -
    // 1 + 3) % 3 = 2, the last one. With the focus elsewhere the count starts from button 0.
    SetFocus(box.buttons[static_cast<std::size_t>((at + step + n) % n)]);
}

void MessageBoxes::paint_box(OpenBox& box, HWND hwnd) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    if (dc != 0) {
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, system_brush(COLOR_WINDOW));
        if (box.icon != 0) DrawIcon(dc, box.layout.icon.left, box.layout.icon.top, box.icon);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        int y = box.layout.text.top;
        for (const std::string& line : box.layout.lines) {
            RECT r{box.layout.text.left, static_cast<INT>(y), box.layout.text.right,
                   static_cast<INT>(y + box.layout.line_height)};
            // The lines are already broken, and DT_NOPREFIX lets an '&' in the text show as
            // itself.
            DrawText(dc, line.c_str(), static_cast<int>(line.size()), &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
            y += box.layout.line_height;
        }
    }
    EndPaint(hwnd, &ps);
}

// The 3.1 push button: a black outline (thicker on the default one), a
// raised face that sinks while held, the text with its mnemonic underlined.
void MessageBoxes::paint_button(OpenBox& box, HWND hwnd) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    if (dc != 0) {
        RECT r;
        GetClientRect(hwnd, &r);
        const bool pressed = box.pressed == hwnd;
        const bool focused = GetFocus() == hwnd;
        FillRect(dc, &r, system_brush(COLOR_BTNFACE));
        FrameRect(dc, &r, system_brush(COLOR_WINDOWFRAME));
        RECT inner = r;
        InflateRect(&inner, -1, -1);
        // The thicker outline follows the focus: a second frame goes one pixel in and the face
        // shrinks. A 60 by 20 button then has its edges drawn inside (2, 2, 58, 18) instead of (1,
        // 1, 59, 19).
        if (focused) {
            FrameRect(dc, &inner, system_brush(COLOR_WINDOWFRAME));
            InflateRect(&inner, -1, -1);
        }
        // Swapping the two colours turns the raised look into a sunken one.
        const int light = pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
        const int dark = pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
        RECT top{inner.left, inner.top, inner.right, static_cast<INT>(inner.top + 1)};
        RECT left{inner.left, inner.top, static_cast<INT>(inner.left + 1), inner.bottom};
        RECT bottom{inner.left, static_cast<INT>(inner.bottom - 1), inner.right, inner.bottom};
        RECT right{static_cast<INT>(inner.right - 1), inner.top, inner.right, inner.bottom};
        FillRect(dc, &top, system_brush(light));
        FillRect(dc, &left, system_brush(light));
        FillRect(dc, &bottom, system_brush(dark));
        FillRect(dc, &right, system_brush(dark));
        char text[64];
        // The window text still has its '&', which DrawText, called without DT_NOPREFIX, turns
        // into the underline. The buffer holds 63 characters and the final zero.
        const int n = GetWindowText(hwnd, text, sizeof text);
        RECT label = pressed ? offset(r, 1, 1) : r;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawText(dc, text, n, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    EndPaint(hwnd, &ps);
}

// The last entry is the box opened last. Its labels are given without '&', in the form that press
// accepts.
std::optional<MessageBoxView> MessageBoxes::active_box() const {
    if (open_.empty()) return std::nullopt;
    const OpenBox& box = *open_.back();
    MessageBoxView view{box.window, box.caption, box.text, {}, box.style};
    for (const ButtonSpec& b : box.specs) view.buttons.push_back(plain(b.text));
    return view;
}

// Only queues the input: true means that a button matched, not that the box has answered, which
// happens once its task reads the click. A button spanning x 100 to 160 is clicked at 130.
bool MessageBoxes::press(std::string_view text) {
    if (open_.empty()) return false;
    const OpenBox& box = *open_.back();
    for (std::size_t i = 0; i < box.specs.size() && i < box.buttons.size(); ++i) {
        if (!same_text(plain(box.specs[i].text), text)) continue;
        const RECT r = windows_.tree().screen_rect(box.buttons[i]);
        const POINT centre{static_cast<INT>((r.left + r.right) / 2), static_cast<INT>((r.top + r.bottom) / 2)};
        windows_.input().post_mouse_move(centre);
        windows_.input().post_mouse_button(MouseButton::left, true, centre);
        windows_.input().post_mouse_button(MouseButton::left, false, centre);
        return true;
    }
    return false;
}

} // namespace winsys::user::msgbox
