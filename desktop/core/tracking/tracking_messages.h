// The private messages by which the launcher, the hook library and the
// desktop's windows tell each other how a started program is getting on.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

enum TrackingMessage : UINT {
    kMsgProgramEnded = 1025,        // wParam 1 ended, 0 minimized; lParam window, item
    kMsgOpenRequest = 1029,         // wParam 0: lParam an object reference; 1: lParam window, item
    kMsgRecordProgram = 1030,       // wParam switch flags; lParam the program's base name
    kMsgSelectOs2Session = 1033,    // wParam the session
    kMsgPlaybackRequested = 1034,
    kMsgWindowFollows = 1036,       // lParam new window, item
    kMsgOpenSelected = 1037,
    kMsgKeysPending = 1038,         // wParam 1 or 0
    kMsgLaunchInProgress = 1039,    // wParam the state; LOWORD(lParam) 1 when activating
    kMsgContinueSequences = 1040,
    kMsgIsLaunchInProgress = 1042,
    kMsgZoomToProgram = 1043,       // wParam the program's window
    kMsgHookProgramWindow = 1044,   // wParam the program's window
    kMsgForgetWindow = 1045,        // wParam the window
    kMsgWindowReplaced = 1046,      // lParam new window, item
    kMsgStartPlayback = 1048,       // wParam 0 now, 1 only when deferred
    kMsgApplicationType = 1050,     // wParam the type character
    kMsgSetCurrentItem = 1051,
    kMsgAdoptNextWindow = 1053,
    kMsgKeyPasserTimer = 1054,      // wParam 1 start, 0 stop
};

constexpr UINT kTimerOs2Poll = 1;
constexpr UINT kTimerKeyPasser = 2;

// Handles the messages above (but 1037 and 1051) and WM_TIMER; false when the
// message is none of them.
bool on_tracking_message(DesktopState& s, HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                         LRESULT& result);

// Message 1051: the current item; with 0 the recorded program is forgotten too.
void set_current_item(DesktopState& s, HLOCAL item);

// A desktop window lost the activation to `active`: the started program's
// window is recognised, the playback started or the sequences continued.
void on_deactivated(DesktopState& s, HWND window, HWND active);

} // namespace ordano::desktop
