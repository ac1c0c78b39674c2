// The system input queue and the machine's input state: mouse and key events
// as the screen or the driver reports them, waiting until the task that owns
// their target reads them; the key state table as messages were taken
// (GetKeyState) and as the hardware stands (GetAsyncKeyState); the cursor.
#pragma once

#include "winsys/win16_types.h"

#include <array>
#include <cstdint>
#include <deque>

namespace winsys::user {

// `character`: a played WM_CHAR, its code in `vk`.
enum class InputKind { mouse_move, button_down, button_up, key_down, key_up, character };
enum class MouseButton { left, right, middle };

inline bool is_mouse(InputKind kind) {
    return kind == InputKind::mouse_move || kind == InputKind::button_down ||
           kind == InputKind::button_up;
}

struct InputEvent {
    InputKind kind = InputKind::mouse_move;
    POINT pt{};                       // screen position
    MouseButton button = MouseButton::left;
    WORD vk = 0;
    WORD scan = 0;
    DWORD time = 0;                   // tick count
};

// The last button press, for double-click detection.
struct LastClick {
    HWND hwnd = 0;
    MouseButton button = MouseButton::left;
    bool nonclient = false;
    POINT pt{};
    DWORD time = 0;
    bool valid = false;
};

class InputState {
  public:
    std::deque<InputEvent>& queue() { return queue_; }
    const std::deque<InputEvent>& queue() const { return queue_; }
    bool pending() const { return !queue_.empty(); }

    // The hardware state, changed as events arrive.
    void record_async(const InputEvent& e);
    // The queue state, changed as a task takes an event's message.
    void record_taken(const InputEvent& e);

    bool key_down(WORD vk) const { return (keys_[vk & 0xFF] & 0x80) != 0; }
    bool key_toggled(WORD vk) const { return (keys_[vk & 0xFF] & 0x01) != 0; }
    // GetKeyState: high bit down, low bit toggled.
    INT key_state(WORD vk) const;
    // GetAsyncKeyState: high bit down now.
    INT async_key_state(WORD vk) const;
    WPARAM mouse_key_flags() const; // MK_* from the queue state

    POINT cursor_pos() const { return cursor_; }
    void set_cursor_pos(POINT p) { cursor_ = p; }

    LastClick& last_click() { return last_click_; }

  private:
    std::deque<InputEvent> queue_;
    std::array<BYTE, 256> keys_{};
    std::array<BYTE, 256> async_{};
    POINT cursor_{};
    LastClick last_click_;
};

// The set-1 scan code of a virtual key (0 when it has none).
WORD scan_code_for(WORD vk);
// The virtual key of a mouse button and its MK_ flag.
WORD button_vk(MouseButton b);

} // namespace winsys::user
