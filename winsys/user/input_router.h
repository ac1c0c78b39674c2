// The way from hardware input to messages: the system input queue and key
// state (InputState), the event's target (the capture, the window under the
// mouse, the focus), its conversion into messages in the task that owns the
// target, the journal playback that replaces the hardware while it plays,
// and the cursor shape and show count.
#pragma once

#include "winsys/user/input_state.h"
#include "winsys/user/task_queue.h"

#include <cstdint>
#include <optional>

namespace winsys::user {

class WindowSystem;
class WindowTree;

class InputRouter {
  public:
    explicit InputRouter(WindowSystem& windows);
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    InputState& state() { return state_; }
    const InputState& state() const { return state_; }

    // --- Input from the screen or the driver (the host thread) ---
    void post_mouse_move(POINT screen);
    void post_mouse_button(MouseButton button, bool down, POINT screen);
    void post_key(WORD vk, bool down, WORD scan = 0);
    // An event of the journal playback (taken while hardware input is ignored).
    void play_input(InputEvent event);

    // The next input message for `queue`'s task, converting queued events
    // whose target it owns; false when the next event belongs to another task
    // (which is woken) or none waits.
    bool fetch(TaskQueue& queue, MSG& msg, HWND filter, UINT first, UINT last, bool remove);
    // Wakes the task that takes the next event; events nobody takes go.
    void wake_target();
    // Queued input whose task waits for the answer to a send cannot be taken
    // until the answer comes (by the clock, say): it keeps nobody busy.
    bool waits_for_an_answer() const;

    // The journal playback's next ask is due.
    bool playback_due() const;
    // Milliseconds until the playback's next ask, when one is planned.
    std::optional<std::uint32_t> playback_due_in() const;
    // True when the playback is to be asked now (just installed, or its
    // time came): the plan is dropped and whichever task looks first asks.
    bool take_playback_turn();

    // --- Capture and cursor ---
    HWND capture() const { return capture_; }
    HWND set_capture(HWND hwnd);
    void release_capture() { capture_ = 0; }
    HCURSOR set_cursor(HCURSOR cursor);
    HCURSOR cursor() const { return cursor_; }
    int show_cursor(bool show);
    int cursor_show_count() const { return cursor_count_; }

    // A window went: it holds the capture no longer and a click on it pairs
    // with none after.
    void forget_window(HWND hwnd);

  private:
    void queue_input(const InputEvent& event);
    HWND target_of(const InputEvent& event) const;
    void convert(TaskQueue& queue, const InputEvent& event, HWND target);
    void convert_mouse(TaskQueue& queue, const InputEvent& event, HWND target);
    void convert_key(TaskQueue& queue, const InputEvent& event, HWND target);
    void convert_character(TaskQueue& queue, const InputEvent& event, HWND target);
    bool ask_playback();

    WindowSystem& windows_;
    WindowTree& tree_;
    InputState state_;
    HWND capture_ = 0;
    HCURSOR cursor_ = 0;
    int cursor_count_ = 0;
    bool asking_playback_ = false;
    std::optional<std::uint32_t> playback_due_; // tick of the playback's next ask
};

} // namespace winsys::user
