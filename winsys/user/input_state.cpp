/*
 * Applies each input event to two key tables at different moments: one as the event is queued, the
 * other as a task takes its message. Both go through the same step, so mouse buttons sit in the
 * tables under their virtual keys, beside the keyboard. Message flags and the ordinary key state
 * read the taken table, while the async state reads the arrival table and can run ahead of it. The
 * lookups at the end supply the virtual key of a button and the scan code of a key.
 */
#include "winsys/user/input_state.h"

#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/user/message_constants.h"

namespace winsys::user {

namespace {

void apply(std::array<BYTE, 256>& keys, const InputEvent& e) {
    WORD vk = 0;
    bool down = false;
    switch (e.kind) {
    case InputKind::key_down: vk = e.vk; down = true; break;
    case InputKind::key_up: vk = e.vk; break;
    case InputKind::button_down: vk = button_vk(e.button); down = true; break;
    case InputKind::button_up: vk = button_vk(e.button); break;
    // These kinds press nothing; returning here keeps vk 0 from changing entry 0.
    case InputKind::mouse_move:
    case InputKind::character: return;
    }
    // Only a press that finds the key up flips the low bit, so auto-repeat leaves it alone. From
    // 0x00 a press gives 0x81, a repeat 0x81, the release 0x01, the next press 0x80 and its
    // release 0x00.
    BYTE& k = keys[vk & 0xFF];
    // A press toggles (Caps Lock and friends read the low bit).
    if (down && (k & 0x80) == 0) k ^= 0x01;
    k = static_cast<BYTE>(down ? (k | 0x80) : (k & ~0x80));
}

} // namespace

void InputState::record_async(const InputEvent& e) {
    apply(async_, e);
    if (is_mouse(e.kind)) cursor_ = e.pt;
}

void InputState::record_taken(const InputEvent& e) { apply(keys_, e); }

INT InputState::key_state(WORD vk) const {
    BYTE k = keys_[vk & 0xFF];
    return static_cast<INT>(((k & 0x80) != 0 ? 0x8000 : 0) | (k & 0x01));
}

INT InputState::async_key_state(WORD vk) const {
    // The low bit is kept in this table too, but is not reported here.
    return static_cast<INT>((async_[vk & 0xFF] & 0x80) != 0 ? 0x8000 : 0);
}

// Built from the taken table, so the flags fit the messages read so far, not buttons pressed
// since.
WPARAM InputState::mouse_key_flags() const {
    WPARAM f = 0;
    if (key_down(VK_LBUTTON)) f |= MK_LBUTTON;
    if (key_down(VK_RBUTTON)) f |= MK_RBUTTON;
    if (key_down(VK_MBUTTON)) f |= MK_MBUTTON;
    if (key_down(VK_SHIFT)) f |= MK_SHIFT;
    if (key_down(VK_CONTROL)) f |= MK_CONTROL;
    return f;
}

WORD button_vk(MouseButton b) {
    switch (b) {
    case MouseButton::left: return VK_LBUTTON;
    case MouseButton::right: return VK_RBUTTON;
    case MouseButton::middle: return VK_MBUTTON;
    }
    return VK_LBUTTON;
}

WORD scan_code_for(WORD vk) {
    // Set-1 make codes of the US keyboard.
    static constexpr const char* kLetters = "\x1E\x30\x2E\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32"
                                            "\x31\x18\x19\x10\x13\x1F\x14\x16\x2F\x11\x2D\x15\x2C";
    if (vk >= 'A' && vk <= 'Z') return static_cast<BYTE>(kLetters[vk - 'A']);
    // '1' gives 0x02 and '9' gives 0x0A; '0' comes after '9' in scan codes though before '1' in
    // character codes, hence its own line.
    if (vk >= '1' && vk <= '9') return static_cast<WORD>(0x02 + (vk - '1'));
    if (vk == '0') return 0x0B;
    if (vk >= VK_F1 && vk <= VK_F10) return static_cast<WORD>(0x3B + (vk - VK_F1));
    switch (vk) {
    case VK_F11: return 0x57;
    case VK_F12: return 0x58;
    case VK_ESCAPE: return 0x01;
    case VK_BACK: return 0x0E;
    case VK_TAB: return 0x0F;
    case VK_RETURN: return 0x1C;
    case VK_CONTROL: return 0x1D;
    case VK_SHIFT: return 0x2A;
    case VK_MENU: return 0x38;
    case VK_SPACE: return 0x39;
    case VK_CAPITAL: return 0x3A;
    case VK_NUMLOCK: return 0x45;
    case VK_SCROLL: return 0x46;
    case VK_HOME: return 0x47;
    case VK_UP: return 0x48;
    case VK_PRIOR: return 0x49;
    case VK_LEFT: return 0x4B;
    case VK_RIGHT: return 0x4D;
    case VK_END: return 0x4F;
    case VK_DOWN: return 0x50;
    case VK_NEXT: return 0x51;
    case VK_INSERT: return 0x52;
    case VK_DELETE: return 0x53;
    case VK_MULTIPLY: return 0x37;
    case VK_SUBTRACT: return 0x4A;
    case VK_ADD: return 0x4E;
    default: return 0;
    }
}

} // namespace winsys::user
