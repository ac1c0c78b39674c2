// Starting programs. WinExec returns the new instance (>= 32) or the
// platform's failure code: 0 out of memory, 2 file not found, 3 path not
// found, 5 access denied, 8 not enough memory, 11 not a program ...
#pragma once

#include "winsys/win16_types.h"

// Show commands.
constexpr UINT SW_HIDE = 0;
constexpr UINT SW_SHOWNORMAL = 1;
constexpr UINT SW_NORMAL = 1;
constexpr UINT SW_SHOWMINIMIZED = 2;
constexpr UINT SW_SHOWMAXIMIZED = 3;
constexpr UINT SW_MAXIMIZE = 3;
constexpr UINT SW_SHOWNOACTIVATE = 4;
constexpr UINT SW_SHOW = 5;
constexpr UINT SW_MINIMIZE = 6;
constexpr UINT SW_SHOWMINNOACTIVE = 7;
constexpr UINT SW_SHOWNA = 8;
constexpr UINT SW_RESTORE = 9;

UINT WinExec(LPCSTR lpszCmdLine, UINT fuCmdShow);
