// The messages of the help window: what the desktop's windows send or post to
// open it, to ask for a topic and to give it one.
#pragma once

#include "desktop/core/desktop_state.h"
#include "shared/hook_messages.h"
#include "winsys/windows.h"

namespace ordano::desktop {

constexpr WORD kCmdHelpTopic = 2001;        // WM_COMMAND, lParam the topic: show it (posted on to the help window)
constexpr WORD kCmdHelpContextAgain = 2002; // WM_COMMAND: post the window's own topic to the help window
constexpr WORD kCmdOpenHelp = kCmdToggleHelp; // WM_COMMAND 2004: open the help window, or focus it (F1)
constexpr WORD kCmdHelpAlive = 1126;        // WM_COMMAND to the help window: answered at once with 1126
constexpr UINT kMsgHelpContext = 1041;      // wParam the topic of the message box being shown, 0 when it goes

// Topics go to the help window only while it is open.
inline void post_help_topic(const DesktopState& s, LPARAM topic) {
    if (s.help_window != 0) PostMessage(s.help_window, WM_COMMAND, kCmdHelpTopic, topic);
}

// Asks `window` for its own topic, while the help window is open.
inline void ask_window_topic(const DesktopState& s, HWND window) {
    if (s.help_window != 0) PostMessage(window, WM_COMMAND, kCmdHelpContextAgain, 0);
}

} // namespace ordano::desktop
