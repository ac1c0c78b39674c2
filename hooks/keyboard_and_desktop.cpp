// The library's start and end for the desktop, the keyboard hook that lets
// F1 and F6 reach it from any program, and the four calls a program outside
// the system uses for the same in OS/2 mode.
#include "hooks/kesthook_exports.h"
#include "hooks/kesthook_state.h"
#include "shared/hook_messages.h"

namespace ordano::hooks {

namespace {

constexpr LPARAM kReleasedBit = static_cast<LPARAM>(0x80000000u);

} // namespace

LRESULT notify_send(const KesthookState& s, UINT message, WPARAM wparam, LPARAM lparam) {
    return IsWindow(s.notify) ? SendMessage(s.notify, message, wparam, lparam) : 0;
}

void notify_post(const KesthookState& s, UINT message, WPARAM wparam, LPARAM lparam) {
    if (IsWindow(s.notify)) PostMessage(s.notify, message, wparam, lparam);
}

WORD WINAPI UIINITHOOKS(HWND notify) {
    KesthookState& s = kesthook_state();
    s.notify = notify;
    if (!os2_mode() && s.keyboard == 0)
        s.keyboard = SetWindowsHookEx(WH_KEYBOARD, reinterpret_cast<HOOKPROC>(
                                                       winsys::modules::export_thunk<"KESTHOOK", &KEYHOOK>()),
                                      0, 0);
    return 1;
}

WORD WINAPI UIEXITHOOKS() {
    KesthookState& s = kesthook_state();
    release_everything(s);
    if (s.keyboard != 0) UnhookWindowsHookEx(s.keyboard);
    s.keyboard = 0;
    return 1;
}

void kesthook_exit(HINSTANCE) { UIEXITHOOKS(); }

LRESULT CALLBACK KEYHOOK(int code, WPARAM wparam, LPARAM lparam) {
    const KesthookState& s = kesthook_state();
    if (code == HC_ACTION && (lparam & kReleasedBit) != 0) {
        if (wparam == VK_F1) notify_post(s, WM_COMMAND, kCmdToggleHelp, 0);
        else if (wparam == VK_F6) notify_post(s, WM_COMMAND, kCmdNextWindow, 0);
    }
    return CallNextHookEx(s.keyboard, code, wparam, lparam);
}

WORD WINAPI KESTHOOKPLAYBACKREADY() {
    notify_send(kesthook_state(), kMsgPlaybackEnded, 0, 0);
    return 1;
}

WORD WINAPI KESTHOOKSELECTSESSION(WORD session) {
    if (session == 0) return 0;
    return static_cast<WORD>(notify_send(kesthook_state(), kMsgSelectSession, session, 0));
}

WORD WINAPI KESTHOOKTOGGLEHELP() {
    notify_post(kesthook_state(), WM_COMMAND, kCmdToggleHelp, 0);
    return 1;
}

WORD WINAPI KESTHOOKSELECTWINDOW(WORD previous) {
    notify_post(kesthook_state(), WM_COMMAND, previous != 0 ? kCmdPreviousWindow : kCmdNextWindow, 0);
    return 1;
}

} // namespace ordano::hooks
