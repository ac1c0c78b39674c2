// TranslateMessage: a key press becomes a character message, placed first in
// the queue so that it is the next message taken.
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/user/key_translation.h"
#include "winsys/user/message_constants.h"
#include "winsys/user/window_system.h"

namespace winsys::user {

bool WindowSystem::translate(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    KeyModifiers modifiers{input_.key_down(VK_SHIFT), input_.key_toggled(VK_CAPITAL),
                           input_.key_down(VK_CONTROL) && !input_.key_down(VK_MENU)};
    std::optional<BYTE> ch = character_for_key(msg.wParam, modifiers);
    if (!ch) return false;
    UINT message = msg.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    queue_for(calling_task()).posted.push_front(MSG{msg.hwnd, message, *ch, msg.lParam, msg.time, msg.pt});
    return true;
}

} // namespace winsys::user
