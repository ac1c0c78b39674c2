// The system input queue: events wait there until the task owning their
// target looks at its queue, and become messages in that task, so the
// activation and focus changes a click makes are seen by the events after it.
#include "winsys/user/message_constants.h"
#include "winsys/user/window_constants.h"
#include "winsys/user/window_system.h"

#include <algorithm>
#include <cstdlib>

namespace winsys::user {

namespace {

// Relies on the down, up and double-click messages of a button being consecutive: for the left
// button 0x0201, 0x0202 and 0x0203. A double click takes precedence over down.
UINT client_button_message(MouseButton b, bool down, bool double_click) {
    UINT base = b == MouseButton::left ? WM_LBUTTONDOWN : b == MouseButton::right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
    return static_cast<UINT>(double_click ? base + 2 : down ? base : base + 1);
}

// The nonclient messages run in the same order as the client ones: 0x0201 - 0x0200 + 0x00A0 gives
// 0x00A1, WM_NCLBUTTONDOWN.
UINT nonclient_message(UINT client_message) {
    return static_cast<UINT>(client_message - WM_MOUSEMOVE + WM_NCMOUSEMOVE);
}

} // namespace

HWND InputRouter::target_of(const InputEvent& event) const {
    if (is_mouse(event.kind)) {
        if (capture_ != 0 && tree_.is_window(capture_)) return capture_;
        return tree_.window_from_point(event.pt);
    }
    const HWND focus = windows_.activation().focus();
    if (focus != 0 && tree_.is_window(focus)) return focus;
    const HWND active = windows_.activation().active();
    if (active != 0 && tree_.is_window(active)) return active;
    return 0;
}

void InputRouter::wake_target() {
    while (state_.pending()) {
        HWND target = target_of(state_.queue().front());
        if (const Window* w = tree_.find(target)) {
            windows_.scheduler().wake(w->task);
            return;
        }
        // Nobody takes it (the desktop's background, no focus): it goes.
        state_.record_taken(state_.queue().front());
        state_.queue().pop_front();
    }
}

bool InputRouter::fetch(TaskQueue& queue, MSG& msg, HWND filter, UINT first, UINT last,
                        bool remove) {
    auto& converted = queue.converted;
    for (;;) {
        for (auto it = converted.begin(); it != converted.end(); ++it) {
            if (!tree_.is_window(it->hwnd)) continue;
            bool in = (first == 0 && last == 0) || (it->message >= first && it->message <= last);
            if ((filter == 0 || it->hwnd == filter) && in) {
                msg = *it;
                if (remove) converted.erase(it);
                return true;
            }
        }
        std::erase_if(converted, [&](const MSG& m) { return !tree_.is_window(m.hwnd); });
        if (!state_.pending() && !ask_playback()) return false;
        InputEvent event = state_.queue().front();
        HWND target = target_of(event);
        const Window* w = tree_.find(target);
        if (w != nullptr && w->task != queue.task) {
            windows_.scheduler().wake(w->task); // its owner reads it; ours waits behind it
            return false;
        }
        state_.queue().pop_front();
        if (w == nullptr) {
            state_.record_taken(event);
        } else {
            convert(queue, event, target);
        }
        wake_target();
    }
}

void InputRouter::convert(TaskQueue& queue, const InputEvent& event, HWND target) {
    if (is_mouse(event.kind)) convert_mouse(queue, event, target);
    else if (event.kind == InputKind::character) convert_character(queue, event, target);
    else
        convert_key(queue, event, target);
}

// A played character reaches the focus as it is.
void InputRouter::convert_character(TaskQueue& queue, const InputEvent& event, HWND target) {
    state_.record_taken(event);
    if (tree_.is_disabled(target)) return;
    queue.converted.push_back(
        MSG{target, WM_CHAR, event.vk, MAKELPARAM(1, 0), event.time, state_.cursor_pos()});
}

void InputRouter::convert_mouse(TaskQueue& queue, const InputEvent& event, HWND target) {
    const bool captured = capture_ != 0 && target == capture_;
    HWND hwnd = target;
    LRESULT hit = HTCLIENT;
    if (!captured) {
        hit = windows_.send(hwnd, WM_NCHITTEST, 0, MAKELPARAM(event.pt.x, event.pt.y));
        // A transparent window lets the point through to its parent.
        while (hit == HTTRANSPARENT && tree_.is_child(hwnd)) {
            hwnd = tree_.find(hwnd)->parent;
            hit = windows_.send(hwnd, WM_NCHITTEST, 0, MAKELPARAM(event.pt.x, event.pt.y));
        }
    }
    state_.record_taken(event);
    if (!tree_.is_window(hwnd) || hit == HTNOWHERE || hit == HTERROR || hit == HTTRANSPARENT) return;
    // Disabled windows take no input.
    if (!captured && tree_.is_disabled(hwnd)) return;

    const bool down = event.kind == InputKind::button_down;
    const bool client = hit == HTCLIENT;
    bool double_click = false;
    if (down) {
        LastClick& last = state_.last_click();
        const Window* w = tree_.find(hwnd);
        bool wants = !client || (w->window_class->style & CS_DBLCLKS) != 0;
        if (last.valid && last.hwnd == hwnd && last.button == event.button &&
            last.nonclient == !client &&
            event.time - last.time <= windows_.settings().double_click_time &&
            std::abs(event.pt.x - last.pt.x) <= windows_.settings().double_click_width / 2 &&
            std::abs(event.pt.y - last.pt.y) <= windows_.settings().double_click_height / 2 &&
            wants) {
            double_click = true;
            last.valid = false;
        } else {
            last = LastClick{hwnd, event.button, !client, event.pt, event.time, true};
        }
    }
    UINT message = event.kind == InputKind::mouse_move ? WM_MOUSEMOVE
                                                       : client_button_message(event.button, down, double_click);
    if (!client) message = nonclient_message(message);

    if (!captured) {
        HWND top = tree_.top_level(hwnd);
        if (down && top != windows_.activation().active()) {
            LRESULT how = windows_.send(hwnd, WM_MOUSEACTIVATE, top, MAKELPARAM(hit, message));
            if (how != MA_NOACTIVATE) windows_.activation().activate(top, WA_CLICKACTIVE);
            if (how == MA_ACTIVATEANDEAT) return;
            if (!tree_.is_window(hwnd)) return;
        }
        windows_.send(hwnd, WM_SETCURSOR, hwnd, MAKELPARAM(hit, message));
        if (!tree_.is_window(hwnd)) return;
    }
    MSG m{hwnd, message, 0, 0, event.time, event.pt};
    if (client) {
        POINT origin = tree_.client_origin(hwnd);
        m.wParam = state_.mouse_key_flags();
        m.lParam = MAKELPARAM(event.pt.x - origin.x, event.pt.y - origin.y);
    } else {
        m.wParam = static_cast<WPARAM>(hit);
        m.lParam = MAKELPARAM(event.pt.x, event.pt.y);
    }
    queue.converted.push_back(m);
}

void InputRouter::convert_key(TaskQueue& queue, const InputEvent& event, HWND target) {
    const bool down = event.kind == InputKind::key_down;
    const bool was_down = state_.key_down(event.vk);
    state_.record_taken(event);
    if (tree_.is_disabled(target)) return;
    const bool alt = state_.key_down(VK_MENU);
    const bool ctrl = state_.key_down(VK_CONTROL);
    WORD high = static_cast<WORD>(event.scan & 0xFF);
    if (alt) high |= 0x2000;
    if (was_down) high |= 0x4000;
    if (!down) high |= 0x8000;
    LPARAM data = MAKELPARAM(1, high);
    if (windows_.hooks().keyboard && windows_.hooks().keyboard(event.vk, data)) return;
    if (!tree_.is_window(target)) return;
    const bool sys = target != windows_.activation().focus() || (alt && !ctrl) ||
                     event.vk == VK_F10 || event.vk == VK_MENU;
    UINT message = sys ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    queue.converted.push_back(
        MSG{target, message, event.vk, data, event.time, state_.cursor_pos()});
}

} // namespace winsys::user
