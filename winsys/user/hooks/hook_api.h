// The hook calls, at global scope as programs call them: the system-wide
// (or one task's) keyboard hook and the journal playback hook. Hook
// procedures are native pointers.
#pragma once

#include "winsys/user/user_types.h"

using HHOOK = DWORD;
using HOOKPROC = LRESULT(CALLBACK*)(int code, WPARAM wParam, LPARAM lParam);

constexpr int WH_MSGFILTER = -1;
constexpr int WH_JOURNALRECORD = 0;
constexpr int WH_JOURNALPLAYBACK = 1;
constexpr int WH_KEYBOARD = 2;
constexpr int WH_GETMESSAGE = 3;
constexpr int WH_CALLWNDPROC = 4;
constexpr int WH_CBT = 5;
constexpr int WH_SYSMSGFILTER = 6;
constexpr int WH_MOUSE = 7;

constexpr int HC_ACTION = 0;
constexpr int HC_GETNEXT = 1;
constexpr int HC_SKIP = 2;
constexpr int HC_NOREMOVE = 3;
constexpr int HC_SYSMODALON = 4;
constexpr int HC_SYSMODALOFF = 5;

// The journal event record: message, paramL, paramH, time (10 bytes). For
// keys paramL is the virtual key with the scan code in its high byte; for
// the mouse paramL/paramH are the screen point.
#pragma pack(push, 1)
struct EVENTMSG {
    UINT message;
    UINT paramL;
    UINT paramH;
    DWORD time;
};
#pragma pack(pop)
static_assert(sizeof(EVENTMSG) == 10);
using LPEVENTMSG = EVENTMSG*;

// htask 0: every task. 0 when the kind is not supported or no handle is left.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE hInstance, HTASK hTask);
BOOL UnhookWindowsHookEx(HHOOK hhook);
LRESULT CallNextHookEx(HHOOK hhook, int nCode, WPARAM wParam, LPARAM lParam);
