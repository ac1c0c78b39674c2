/*
 * Puts the platform's flat message and timer calls on top of the calling task's window system.
 * Sending, posting and taking go to its MessageQueues; timers and the default procedure go to the
 * window system itself. No state is kept here: GetMessagePos and GetMessageTime read what
 * GetMessage or a removing PeekMessage last wrote into the task's queue.
 */
#include "winsys/user/message_api.h"

#include "winsys/user/window_system.h"

using winsys::user::current_window_system;

namespace {

winsys::user::MessageQueues& messages() {
    return current_window_system().messages();
}

} // namespace

LRESULT SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return messages().send(hwnd, uMsg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return messages().post(hwnd, uMsg, wParam, lParam) ? TRUE : FALSE;
}

BOOL PostAppMessage(HTASK htask, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return messages().post_to_task(htask, uMsg, wParam, lParam) ? TRUE : FALSE;
}

void PostQuitMessage(int nExitCode) {
    messages().post_quit(nExitCode);
}

// FALSE means that WM_QUIT was taken, which is what ends a caller's while loop; its wParam holds
// the exit code.
BOOL GetMessage(MSG* lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax) {
    // With a null lpmsg the message is still taken off the queue, into this scratch copy, and is
    // lost to the caller.
    MSG scratch{};
    return messages().get_message(lpmsg != nullptr ? *lpmsg : scratch, hwnd, uMsgFilterMin,
                                  uMsgFilterMax)
               ? TRUE
               : FALSE;
}

BOOL PeekMessage(MSG* lpmsg, HWND hwnd, UINT uFilterFirst, UINT uFilterLast, UINT fuRemove) {
    MSG scratch{};
    return messages().peek_message(lpmsg != nullptr ? *lpmsg : scratch, hwnd, uFilterFirst,
                                   uFilterLast, fuRemove)
               ? TRUE
               : FALSE;
}

void WaitMessage() {
    messages().wait_message();
}

BOOL TranslateMessage(const MSG* lpmsg) {
    return lpmsg != nullptr && messages().translate(*lpmsg) ? TRUE : FALSE;
}

LONG DispatchMessage(const MSG* lpmsg) {
    return lpmsg != nullptr ? static_cast<LONG>(messages().dispatch(*lpmsg)) : 0;
}

void ReplyMessage(LRESULT lResult) {
    messages().reply(lResult);
}

BOOL InSendMessage() {
    return messages().in_send_message() ? TRUE : FALSE;
}

LRESULT DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return current_window_system().default_procedure(hwnd, uMsg, wParam, lParam);
}

DWORD GetMessagePos() {
    auto& ws = current_window_system();
    const winsys::user::TaskQueue* q = ws.messages().queue_of(ws.calling_task());
    // x goes in the low word and y in the high one: (100, 50) gives 0x00320064. A task that has no
    // queue gets 0.
    return q != nullptr ? static_cast<DWORD>(MAKELONG(q->message_pos.x, q->message_pos.y)) : 0;
}

LONG GetMessageTime() {
    auto& ws = current_window_system();
    const winsys::user::TaskQueue* q = ws.messages().queue_of(ws.calling_task());
    return q != nullptr ? static_cast<LONG>(q->message_time) : 0;
}

// Restarting or rebooting is not ours to do: those codes end the session too.
BOOL ExitWindows(DWORD, UINT) {
    // Both arguments are ignored. TRUE comes back with the session still running; it ends at the
    // next get, peek or wait.
    return messages().exit_windows() ? TRUE : FALSE;
}

UINT SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc) {
    return current_window_system().set_timer(hwnd, idTimer, uTimeout, tmprc);
}

BOOL KillTimer(HWND hwnd, UINT idTimer) { return current_window_system().kill_timer(hwnd, idTimer) ? TRUE : FALSE; }
