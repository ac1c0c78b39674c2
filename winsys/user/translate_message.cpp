// TranslateMessage: a key press becomes a character message, placed first in
// the queue so that it is the next message taken. A character no key gives
// is typed as its code on the numeric keypad while Alt is held: with a
// leading 0 the ANSI code, without one the OEM code; it comes when Alt is
// let up.
#include "winsys/base/charset/code_pages.h"
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/user/key_translation.h"
#include "winsys/user/message_constants.h"
#include "winsys/user/window_system.h"

namespace winsys::user {

namespace {

// True when the message was a part of a keypad code.
bool keypad_code(TaskQueue& queue, const MSG& msg, const InputState& keys) {
    const WPARAM vk = msg.wParam;
    if (msg.message == WM_SYSKEYDOWN && vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9 && keys.key_down(VK_MENU)) {
        if (queue.keypad_code.size() < 8) queue.keypad_code += static_cast<char>('0' + (vk - VK_NUMPAD0));
        return true;
    }
    if ((msg.message == WM_SYSKEYUP || msg.message == WM_KEYUP) && vk == VK_MENU && !queue.keypad_code.empty()) {
        const std::string digits = std::move(queue.keypad_code);
        queue.keypad_code.clear();
        const auto code = static_cast<std::uint8_t>(std::stoul(digits) % 256);
        const BYTE ch = digits.front() == '0' ? code : charset::oem_to_ansi(code);
        queue.posted.push_front(MSG{msg.hwnd, WM_CHAR, ch, msg.lParam, msg.time, msg.pt});
        return true;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) queue.keypad_code.clear();
    return false;
}

} // namespace

bool MessageQueues::translate(const MSG& msg) {
    const InputState& keys = windows_.input().state();
    if (keypad_code(queue_for(windows_.calling_task()), msg, keys)) return true;
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    KeyModifiers modifiers{keys.key_down(VK_SHIFT), keys.key_toggled(VK_CAPITAL),
                           keys.key_down(VK_CONTROL) && !keys.key_down(VK_MENU)};
    std::optional<BYTE> ch = character_for_key(msg.wParam, modifiers);
    if (!ch) return false;
    UINT message = msg.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    queue_for(windows_.calling_task())
        .posted.push_front(MSG{msg.hwnd, message, *ch, msg.lParam, msg.time, msg.pt});
    return true;
}

} // namespace winsys::user
