// The messages the hook library sends or posts to the desktop's main window
// (its notification window), and the commands it posts.
#pragma once

#include "winsys/win16_types.h"

namespace ordano {

constexpr UINT kMsgTrackedWindowGone = 1025;  // sent: wParam 1 destroyed, 0 minimized; lParam window, item
constexpr UINT kMsgSelectSession = 1033;      // sent: wParam the session
constexpr UINT kMsgEntryFollows = 1036;       // sent: lParam new window, item
constexpr UINT kMsgPlaybackEnded = 1040;      // sent, or posted when the playback stops
constexpr UINT kMsgReleasedWindowGone = 1045; // sent: wParam the window
constexpr UINT kMsgMainWindowReplaced = 1046; // posted: lParam new window, item of an entry of it (normally 0)

constexpr WORD kCmdToggleHelp = 2004;     // WM_COMMAND: F1
constexpr WORD kCmdNextWindow = 1127;     // WM_COMMAND: F6
constexpr WORD kCmdPreviousWindow = 1128; // WM_COMMAND

} // namespace ordano
