// Where input enters the window system (the screen, the driver, the journal
// playback), the playback's turns, and the capture and cursor.
#include "winsys/user/input_router.h"

#include "winsys/user/window_system.h"

#include <algorithm>
#include <functional>

namespace winsys::user {

InputRouter::InputRouter(WindowSystem& windows) : windows_(windows), tree_(windows.tree()) {}

void InputRouter::queue_input(const InputEvent& event) {
    state_.record_async(event);
    state_.queue().push_back(event);
    wake_target();
}

// While a journal plays, it is the only input.
void InputRouter::post_mouse_move(POINT screen) {
    if (windows_.hooks().playback) return;
    queue_input(InputEvent{InputKind::mouse_move, screen, MouseButton::left, 0, 0, windows_.now()});
}

void InputRouter::post_mouse_button(MouseButton button, bool down, POINT screen) {
    if (windows_.hooks().playback) return;
    queue_input(InputEvent{down ? InputKind::button_down : InputKind::button_up, screen, button, 0,
                           0, windows_.now()});
}

void InputRouter::post_key(WORD vk, bool down, WORD scan) {
    if (windows_.hooks().playback) return;
    if (scan == 0) scan = scan_code_for(vk);
    queue_input(InputEvent{down ? InputKind::key_down : InputKind::key_up, state_.cursor_pos(),
                           MouseButton::left, vk, scan, windows_.now()});
}

void InputRouter::play_input(InputEvent event) {
    event.time = windows_.now();
    if (!is_mouse(event.kind)) event.pt = state_.cursor_pos();
    queue_input(event);
}

// Asks the journal playback for its next event while the system input
// queue is empty; true when one came.
bool InputRouter::ask_playback() {
    if (asking_playback_) return false;
    asking_playback_ = true;
    // A hook that keeps answering "at once" without playing must not hang the task.
    constexpr int kAsksPerLook = 64;
    std::uint32_t wait = 0;
    for (int i = 0; i < kAsksPerLook && windows_.hooks().playback && !state_.pending(); ++i) {
        // A copy: the hook may remove itself (and so this function) while it runs.
        const std::function<std::uint32_t()> step = windows_.hooks().playback;
        wait = step();
        if (wait != 0) break;
    }
    asking_playback_ = false;
    if (state_.pending()) {
        playback_due_.reset();
        return true;
    }
    if (windows_.hooks().playback)
        playback_due_ = windows_.now() + std::max<std::uint32_t>(wait, 1);
    else
        playback_due_.reset();
    return false;
}

bool InputRouter::playback_due() const {
    return windows_.hooks().playback && playback_due_ &&
           tick_reached(windows_.now(), *playback_due_);
}

std::optional<std::uint32_t> InputRouter::playback_due_in() const {
    if (!windows_.hooks().playback || !playback_due_) return std::nullopt;
    const std::uint32_t t = windows_.now();
    return tick_reached(t, *playback_due_) ? 0 : *playback_due_ - t;
}

bool InputRouter::take_playback_turn() {
    if (!windows_.hooks().playback || (playback_due_ && !playback_due())) return false;
    playback_due_.reset();
    return true;
}

bool InputRouter::waits_for_an_answer() const {
    if (!state_.pending()) return false;
    const Window* w = tree_.find(target_of(state_.queue().front()));
    const TaskQueue* queue = w != nullptr ? windows_.messages().queue_of(w->task) : nullptr;
    return queue != nullptr && queue->sends_waiting > 0;
}

HWND InputRouter::set_capture(HWND hwnd) {
    HWND old = capture_;
    capture_ = tree_.is_window(hwnd) ? hwnd : 0;
    return tree_.is_window(old) ? old : 0;
}

HCURSOR InputRouter::set_cursor(HCURSOR cursor) {
    HCURSOR old = cursor_;
    cursor_ = cursor;
    return old;
}

int InputRouter::show_cursor(bool show) {
    cursor_count_ += show ? 1 : -1;
    return cursor_count_;
}

void InputRouter::forget_window(HWND hwnd) {
    if (capture_ == hwnd) capture_ = 0;
    if (state_.last_click().hwnd == hwnd) state_.last_click().valid = false;
}

} // namespace winsys::user
