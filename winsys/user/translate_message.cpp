// TranslateMessage: a key press becomes a character message, placed first in
// the queue so that it is the next message taken.
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/user/key_translation.h"
#include "winsys/user/message_constants.h"
#include "winsys/user/window_system.h"

namespace winsys::user {

bool MessageQueues::translate(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    const InputState& keys = windows_.input().state();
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
