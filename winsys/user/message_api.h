// The message calls, timers and the end of the session.
#pragma once

#include "winsys/user/message_constants.h"
#include "winsys/user/user_types.h"

LRESULT SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL PostAppMessage(HTASK htask, UINT uMsg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);
// Returns FALSE only for WM_QUIT, which is what ends a message loop. Filter bounds 0 and 0 let
// every message through.
BOOL GetMessage(MSG* lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax);
// Does not wait for a message. Without PM_REMOVE in fuRemove, a posted message found stays queued.
BOOL PeekMessage(MSG* lpmsg, HWND hwnd, UINT uFilterFirst, UINT uFilterLast, UINT fuRemove);
void WaitMessage();
BOOL TranslateMessage(const MSG* lpmsg);
LONG DispatchMessage(const MSG* lpmsg);
void ReplyMessage(LRESULT lResult);
BOOL InSendMessage();
LRESULT DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
DWORD GetMessagePos();
LONG GetMessageTime();
BOOL ExitWindows(DWORD dwReturnCode, UINT reserved);

// A non-null tmprc is called by DispatchMessage in place of the window's procedure.
UINT SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc);
BOOL KillTimer(HWND hwnd, UINT idTimer);
