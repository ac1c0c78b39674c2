/*
 * Runs a small window system inside the test process and plays the user in front of it. The
 * constructor wires clock, heap, graphics, scheduler and window system together and gives the
 * test's own thread a task context, so that API calls work outside a task too. start then launches
 * a task that creates the parent window, lets the test build its controls and stays in a message
 * loop. Input helpers post to the system queue and run the machine until it is idle, whereupon
 * parent_procedure has written the resulting notifications into heard_. The destructor ends the
 * task by closing the parent.
 */
#include "control_machine.h"

#include <gtest/gtest.h>

#include <cstring>

namespace winsys::user::controls::testing {

namespace {

// The Heard record of a parent window, kept in its extra bytes.
Heard* heard_of(HWND hwnd) {
    // The extra bytes hold a plain pointer, copied out with memcpy because they are raw storage.
    // The result is null for an unknown window, for one with too few extra bytes, and for messages
    // that arrive during CreateWindow, before start has stored the pointer.
    const Window* w = current_window_system().tree().find(hwnd);
    Heard* heard = nullptr;
    if (w != nullptr && w->extra.size() >= sizeof heard) std::memcpy(&heard, w->extra.data(), sizeof heard);
    return heard;
}

} // namespace

LRESULT CALLBACK parent_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    Heard* heard = heard_of(hwnd);
    if (message == WM_LBUTTONDOWN && heard != nullptr) heard->lines.push_back("WM_LBUTTONDOWN");
    // wparam is the control's id and the high word of lparam its notification code, so code 1 from
    // control 5 becomes "WM_COMMAND 5 1".
    if (message == WM_COMMAND && heard != nullptr)
        heard->lines.push_back("WM_COMMAND " + std::to_string(wparam) + " " + std::to_string(HIWORD(lparam)));
    if ((message == WM_VSCROLL || message == WM_HSCROLL) && heard != nullptr)
        heard->lines.push_back(std::string(message == WM_VSCROLL ? "WM_VSCROLL " : "WM_HSCROLL ") +
                                            std::to_string(wparam) + " " + std::to_string(LOWORD(lparam)));
    // Ends the GetMessage loop in start, without which the task would never return.
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(hwnd, message, wparam, lparam);
}

HWND child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w, int h, WORD id) {
    // The id travels in the menu parameter, as a child window has no menu; ControlMachine::control
    // later finds it through GWW_ID.
    HWND hwnd = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, static_cast<HMENU>(id), 0, nullptr);
    return hwnd;
}

std::vector<std::string> Heard::of(WORD id) const {
    std::vector<std::string> out;
    // The trailing space keeps id 1 from also matching lines of id 10. What is left after the
    // prefix is the code alone: "WM_COMMAND 5 1" gives "1".
    const std::string command = "WM_COMMAND " + std::to_string(id) + " ";
    for (const std::string& line : lines)
        if (line.rfind(command, 0) == 0) out.push_back(line.substr(command.size()));
    return out;
}

ControlMachine::ControlMachine()
    : clock_(LocalTime{1993, 6, 1, 9, 0, 0, 0, 2}), graphics_(kWidth, kHeight), surface_(graphics_),
      scheduler_([this](kernel::Task& task) {
          // Runs for tasks the scheduler starts, which is after the constructor's body has set
          // ws_ptr_. It makes API calls inside the task reach this machine's objects.
          task.context().user = ws_ptr_;
          task.context().gdi = &graphics_;
          task.context().clock = &clock_;
          task.context().global_heap = &heap_;
      }),
      ws_(scheduler_, clock_, UserSettings{RECT{0, 0, kWidth, kHeight}}), services_(register_control_classes(ws_)),
      host_context_([this] {
          kernel::TaskContext c;
          c.user = &ws_;
          c.gdi = &graphics_;
          c.clock = &clock_;
          c.scheduler = &scheduler_;
          c.global_heap = &heap_;
          return c;
      }()),
      host_scope_(host_context_) {
    ws_ptr_ = &ws_;
    ws_.painting().set_surface(&surface_);
    // The fourth field reserves room in each window for the Heard pointer that start stores and
    // heard_of reads.
    WNDCLASS wc{CS_DBLCLKS, parent_procedure, 0, static_cast<int>(sizeof(Heard*)), 0, 0, 0, static_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr, "ControlTestParent"};
    RegisterClass(&wc);
}

// WM_CLOSE leads through DefWindowProc to WM_DESTROY and the quit message, so the task leaves its
// loop before join_all waits for it. A machine that was never started has parent_ 0 and goes
// straight to the join.
ControlMachine::~ControlMachine() {
    if (parent_ != 0 && IsWindow(parent_)) {
        PostMessage(parent_, WM_CLOSE, 0, 0);
        run();
    }
    scheduler_.join_all();
}

void ControlMachine::start(std::function<void(HWND)> build) {
    kernel::TaskSpec task_spec;
    task_spec.name = "CONTROLS";
    task_spec.entry = [this, build](kernel::Task&) {
        parent_ = CreateWindow("ControlTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, 0, 0, 0, nullptr);
        Heard* heard = &heard_;
        // Stored before build runs, so that notifications sent while the controls are being
        // created are heard too.
        if (Window* w = ws_.tree().find(parent_)) std::memcpy(w->extra.data(), &heard, sizeof heard);
        build(parent_);
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return 0;
    };
    auto started = scheduler_.start(std::move(task_spec));
    ASSERT_TRUE(started.ok());
    run();
}

// Looks at direct children only and gives the first with this id, or 0.
HWND ControlMachine::control(WORD id) const {
    for (HWND w = GetWindow(parent_, GW_CHILD); w != 0; w = GetWindow(w, GW_HWNDNEXT))
        if (GetWindowWord(w, GWW_ID) == id) return w;
    return 0;
}

POINT ControlMachine::screen(HWND hwnd, int x, int y) {
    POINT p{static_cast<INT>(x), static_cast<INT>(y)};
    ClientToScreen(hwnd, &p);
    return p;
}

// The modifiers go down before the button and come up after it, all in one batch, so the control
// sees them held during the click.
void ControlMachine::click(HWND hwnd, int x, int y, bool shift, bool control) {
    if (shift) key(VK_SHIFT, true);
    if (control) key(VK_CONTROL, true);
    const POINT p = screen(hwnd, x, y);
    ws_.input().post_mouse_move(p);
    ws_.input().post_mouse_button(MouseButton::left, true, p);
    ws_.input().post_mouse_button(MouseButton::left, false, p);
    if (control) key(VK_CONTROL, false);
    if (shift) key(VK_SHIFT, false);
    run();
    // Far enough apart that two clicks are never a double click.
    ws_.advance_clock(1000);
    run();
}

void ControlMachine::double_click(HWND hwnd, int x, int y) {
    const POINT p = screen(hwnd, x, y);
    ws_.input().post_mouse_move(p);
    // Both clicks are posted with no clock advance between them, at the same point, so they count
    // as a double click.
    for (int i = 0; i < 2; ++i) {
        ws_.input().post_mouse_button(MouseButton::left, true, p);
        ws_.input().post_mouse_button(MouseButton::left, false, p);
    }
    run();
    ws_.advance_clock(1000);
    run();
}

void ControlMachine::drag(HWND hwnd, POINT from, POINT to) {
    const POINT a = screen(hwnd, from.x, from.y);
    const POINT b = screen(hwnd, to.x, to.y);
    ws_.input().post_mouse_move(a);
    ws_.input().post_mouse_button(MouseButton::left, true, a);
    ws_.input().post_mouse_move(b);
    ws_.input().post_mouse_button(MouseButton::left, false, b);
    run();
    ws_.advance_clock(1000);
    run();
}

// Only queues the event; the caller has to run the machine.
void ControlMachine::key(WORD vk, bool down) { ws_.input().post_key(vk, down); }

void ControlMachine::press(WORD vk, bool shift, bool control, bool alt) {
    if (alt) key(VK_MENU, true);
    if (shift) key(VK_SHIFT, true);
    if (control) key(VK_CONTROL, true);
    key(vk, true);
    key(vk, false);
    if (control) key(VK_CONTROL, false);
    if (shift) key(VK_SHIFT, false);
    if (alt) key(VK_MENU, false);
    run();
}

void ControlMachine::type(std::string_view text) {
    for (char c : text) {
        // Letter keys have the code of the capital: 'b' becomes 'B', and Shift decides the case.
        // Digits are their own key codes.
        if (c >= 'a' && c <= 'z') {
            key(static_cast<WORD>(c - 'a' + 'A'), true), key(static_cast<WORD>(c - 'a' + 'A'), false);
        } else if (c >= 'A' && c <= 'Z') {
            key(VK_SHIFT, true);
            key(static_cast<WORD>(c), true);
            key(static_cast<WORD>(c), false);
            key(VK_SHIFT, false);
        } else if (c >= '0' && c <= '9') {
            key(static_cast<WORD>(c), true), key(static_cast<WORD>(c), false);
        } else if (c == ' ') {
            key(VK_SPACE, true), key(VK_SPACE, false);
        } else if (c == '\n') {
            key(VK_RETURN, true), key(VK_RETURN, false);
        } else {
            ADD_FAILURE() << "no key for '" << c << "'";
        }
    }
    run();
}

LRESULT ControlMachine::send(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return SendMessage(hwnd, message, wparam, lparam);
}

std::string ControlMachine::text(HWND hwnd) {
    char buffer[4096] = {};
    // The result is the number of characters copied; zero or less gives an empty string.
    const LRESULT n = SendMessage(hwnd, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

COLORREF ControlMachine::pixel(HWND hwnd, int x, int y) {
    const POINT p = screen(hwnd, x, y);
    return gdi::to_colorref(graphics_.framebuffer().at(p.x, p.y));
}

} // namespace winsys::user::controls::testing
