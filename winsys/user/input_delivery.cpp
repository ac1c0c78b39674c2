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

// These kinds carry their own screen point and go by capture or position; the others follow the
// focus.
bool is_mouse(InputKind kind) {
    return kind == InputKind::mouse_move || kind == InputKind::button_down || kind == InputKind::button_up;
}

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

// The asynchronous state and the cursor position change here, at once; the state that GetKeyState
// reads waits until the event is taken from the queue.
void WindowSystem::queue_input(const InputEvent& event) {
    input_.record_async(event);
    input_.queue().push_back(event);
    wake_input_target();
}

// While a journal plays, it is the only input.
void WindowSystem::post_mouse_move(POINT screen) {
    if (hooks_.playback) return;
    queue_input(InputEvent{InputKind::mouse_move, screen, MouseButton::left, 0, 0, now()});
}

void WindowSystem::post_mouse_button(MouseButton button, bool down, POINT screen) {
    if (hooks_.playback) return;
    queue_input(InputEvent{down ? InputKind::button_down : InputKind::button_up, screen, button, 0, 0, now()});
}

void WindowSystem::post_key(WORD vk, bool down, WORD scan) {
    if (hooks_.playback) return;
    if (scan == 0) scan = scan_code_for(vk);
    queue_input(InputEvent{down ? InputKind::key_down : InputKind::key_up, input_.cursor_pos(),
                           MouseButton::left, vk, scan, now()});
}

// The way in for the journal itself, so it lacks the playback check of the post methods. The event
// gets the present time, and keys and characters get the cursor position, since their records
// carry no point.
void WindowSystem::play_input(InputEvent event) {
    event.time = now();
    if (event.kind != InputKind::mouse_move && event.kind != InputKind::button_down &&
        event.kind != InputKind::button_up)
        event.pt = input_.cursor_pos();
    queue_input(event);
}

// A capture or focus window that no longer exists is passed over. Keys fall back from the focus to
// the active window; 0 means nobody takes the event.
HWND WindowSystem::input_target(const InputEvent& event) const {
    if (is_mouse(event.kind)) {
        if (capture_ != 0 && tree_.is_window(capture_)) return capture_;
        return tree_.window_from_point(event.pt);
    }
    if (focus_ != 0 && tree_.is_window(focus_)) return focus_;
    if (active_ != 0 && tree_.is_window(active_)) return active_;
    return 0;
}

// Stops at the first event that has a taker, because handling it may change focus or capture and
// so the target of those behind it. Events without a taker are still recorded, so that a key
// released with no focus does not stay down.
void WindowSystem::wake_input_target() {
    while (input_.pending()) {
        HWND target = input_target(input_.queue().front());
        if (const Window* w = tree_.find(target)) {
            scheduler_.wake(w->task);
            return;
        }
        // Nobody takes it (the desktop's background, no focus): it goes.
        input_.record_taken(input_.queue().front());
        input_.queue().pop_front();
    }
}

// Looks through the messages already converted, then converts one system event per turn and looks
// again. It ends with a match, with nothing pending, or at an event that belongs to another task.
// Messages outside the filter stay in converted for a later call, as does a match when remove is
// false.
bool WindowSystem::fetch_input(TaskQueue& queue, MSG& msg, HWND filter, UINT first, UINT last,
                               bool remove) {
    auto& converted = queue.converted;
    for (;;) {
        for (auto it = converted.begin(); it != converted.end(); ++it) {
            if (!tree_.is_window(it->hwnd)) continue;
            // A range of 0 to 0 lets every message through.
            bool in = (first == 0 && last == 0) || (it->message >= first && it->message <= last);
            if ((filter == 0 || it->hwnd == filter) && in) {
                msg = *it;
                if (remove) converted.erase(it);
                return true;
            }
        }
        std::erase_if(converted, [&](const MSG& m) { return !tree_.is_window(m.hwnd); });
        if (!input_.pending() && !ask_playback()) return false;
        InputEvent event = input_.queue().front();
        HWND target = input_target(event);
        const Window* w = tree_.find(target);
        if (w != nullptr && w->task != queue.task) {
            scheduler_.wake(w->task); // its owner reads it; ours waits behind it
            return false;
        }
        // Taken off before the conversion, which sends messages: a handler that looks at the queue
        // itself would otherwise meet the same event again.
        input_.queue().pop_front();
        if (w == nullptr) {
            input_.record_taken(event);
        } else {
            convert_input(queue, event, target);
        }
        // The next event may belong to another task, which has to be woken for it.
        wake_input_target();
    }
}

// Asks the journal playback for its next event while the system input
// queue is empty; true when one came.
bool WindowSystem::ask_playback() {
    // The hook procedure may look for messages itself; that inner look gets false instead of
    // asking the hook again.
    if (asking_playback_) return false;
    asking_playback_ = true;
    // A hook that keeps answering "at once" without playing must not hang the task.
    constexpr int kAsksPerLook = 64;
    std::uint32_t wait = 0;
    // A pause record answers 0 and queues nothing, so the hook is asked again in the same look
    // until an event or a wait comes.
    for (int i = 0; i < kAsksPerLook && hooks_.playback && !input_.pending(); ++i) {
        // A copy: the hook may remove itself (and so this function) while it runs.
        const std::function<std::uint32_t()> step = hooks_.playback;
        wait = step();
        if (wait != 0) break;
    }
    asking_playback_ = false;
    if (input_.pending()) {
        playback_due_.reset();
        return true;
    }
    // The least wait is 1, so the due time lies after now even when all the asks answered 0.
    if (hooks_.playback) playback_due_ = now() + std::max<std::uint32_t>(wait, 1);
    else playback_due_.reset();
    return false;
}

bool WindowSystem::convert_input(TaskQueue& queue, const InputEvent& event, HWND target) {
    if (is_mouse(event.kind)) convert_mouse(queue, event, target);
    else if (event.kind == InputKind::character) convert_character(queue, event, target);
    else convert_key(queue, event, target);
    return true;
}

// A played character reaches the focus as it is.
void WindowSystem::convert_character(TaskQueue& queue, const InputEvent& event, HWND target) {
    input_.record_taken(event);
    if (tree_.is_disabled(target)) return;
    queue.converted.push_back(MSG{target, WM_CHAR, event.vk, MAKELPARAM(1, 0), event.time, input_.cursor_pos()});
}

// Finds the window and the part hit, pairs double clicks, activates on a press, lets the window
// set the cursor, and then queues the message. Each send can run code that destroys the window,
// hence the repeated is_window checks. With capture, hit testing, activation and cursor setting
// are skipped and the message counts as a client one.
void WindowSystem::convert_mouse(TaskQueue& queue, const InputEvent& event, HWND target) {
    const bool captured = capture_ != 0 && target == capture_;
    HWND hwnd = target;
    LRESULT hit = HTCLIENT;
    if (!captured) {
        hit = send(hwnd, WM_NCHITTEST, 0, MAKELPARAM(event.pt.x, event.pt.y));
        // A transparent window lets the point through to its parent.
        while (hit == HTTRANSPARENT && tree_.is_child(hwnd)) {
            hwnd = tree_.find(hwnd)->parent;
            hit = send(hwnd, WM_NCHITTEST, 0, MAKELPARAM(event.pt.x, event.pt.y));
        }
    }
    // Done before any of the returns below, so a click that no window accepts still updates the
    // button state, and before mouse_key_flags, so a press includes its own button in wParam.
    input_.record_taken(event);
    if (!tree_.is_window(hwnd) || hit == HTNOWHERE || hit == HTERROR || hit == HTTRANSPARENT) return;
    // Disabled windows take no input.
    if (!captured && tree_.is_disabled(hwnd)) return;

    const bool down = event.kind == InputKind::button_down;
    const bool up = event.kind == InputKind::button_up;
    const bool client = hit == HTCLIENT;
    bool double_click = false;
    if (down) {
        LastClick& last = input_.last_click();
        const Window* w = tree_.find(hwnd);
        // Nonclient parts take double clicks in any class; the client area needs CS_DBLCLKS.
        bool wants = !client || (w->window_class->style & CS_DBLCLKS) != 0;
        // The second press must match the first in window, button and area. With a time of 500 and
        // a width of 4, presses 400 apart and 2 pixels apart pair up; at 3 pixels they do not.
        if (last.valid && last.hwnd == hwnd && last.button == event.button && last.nonclient == !client &&
            event.time - last.time <= settings_.double_click_time &&
            std::abs(event.pt.x - last.pt.x) <= settings_.double_click_width / 2 &&
            std::abs(event.pt.y - last.pt.y) <= settings_.double_click_height / 2 && wants) {
            double_click = true;
            // Forgets the pair, so a third quick press starts a new click instead of making
            // another double click.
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
        if (down && top != active_) {
            // MA_NOACTIVATE leaves the activation as it is, and the press is still delivered;
            // MA_ACTIVATEANDEAT activates and drops the press.
            LRESULT how = send(hwnd, WM_MOUSEACTIVATE, top, MAKELPARAM(hit, message));
            if (how != MA_NOACTIVATE) activate(top, WA_CLICKACTIVE);
            if (how == MA_ACTIVATEANDEAT) return;
            if (!tree_.is_window(hwnd)) return;
        }
        send(hwnd, WM_SETCURSOR, hwnd, MAKELPARAM(hit, message));
        if (!tree_.is_window(hwnd)) return;
    }
    (void)up;
    MSG m{hwnd, message, 0, 0, event.time, event.pt};
    if (client) {
        // A screen point of (120, 80) with the client origin at (100, 50) is delivered as (20,
        // 30). Nonclient messages keep screen coordinates and carry the hit code in wParam.
        POINT origin = tree_.client_origin(hwnd);
        m.wParam = input_.mouse_key_flags();
        m.lParam = MAKELPARAM(event.pt.x - origin.x, event.pt.y - origin.y);
    } else {
        m.wParam = static_cast<WPARAM>(hit);
        m.lParam = MAKELPARAM(event.pt.x, event.pt.y);
    }
    queue.converted.push_back(m);
}

void WindowSystem::convert_key(TaskQueue& queue, const InputEvent& event, HWND target) {
    const bool down = event.kind == InputKind::key_down;
    // Read before record_taken applies the event; afterwards a first press would already look like
    // a repeat.
    const bool was_down = input_.key_down(event.vk);
    input_.record_taken(event);
    if (tree_.is_disabled(target)) return;
    // Read after the event is recorded, so pressing Alt counts as Alt down and releasing it does
    // not.
    const bool alt = input_.key_down(VK_MENU);
    const bool ctrl = input_.key_down(VK_CONTROL);
    // The high word of lParam holds the scan code and flags. For scan code 0x1E a first press
    // gives 0x001E, a repeat 0x401E and a release 0xC01E, without Alt.
    WORD high = static_cast<WORD>(event.scan & 0xFF);
    if (alt) high |= 0x2000;
    if (was_down) high |= 0x4000;
    if (!down) high |= 0x8000;
    LPARAM data = MAKELPARAM(1, high);
    // The hook runs after the key state has changed, so a key it swallows still shows in
    // GetKeyState. It may also destroy the target, which is checked next.
    if (hooks_.keyboard && hooks_.keyboard(event.vk, data)) return;
    if (!tree_.is_window(target)) return;
    // A key that falls back to the active window for want of a focus is a system key. Alt with
    // Ctrl held makes ordinary keys. VK_MENU is named because on its release alt is already false.
    const bool sys = target != focus_ || (alt && !ctrl) || event.vk == VK_F10 || event.vk == VK_MENU;
    UINT message = sys ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    queue.converted.push_back(MSG{target, message, event.vk, data, event.time, input_.cursor_pos()});
}

} // namespace winsys::user
