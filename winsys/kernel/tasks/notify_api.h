// The task notifications of the platform's tool helper (TOOLHELP), at
// global scope as programs call them. Of its notices the platform gives the
// end of a task: the callback runs on the ending task (GetCurrentTask is
// that task) with its exit code in the low word of dwData, before the
// task's windows and resources go.
#pragma once

#include "winsys/win16_types.h"

using LPFNNOTIFYCALLBACK = BOOL(CALLBACK*)(WORD wID, DWORD dwData);

constexpr WORD NFY_EXITTASK = 5;
constexpr WORD NF_NORMAL = 0;

// hTask 0: the calling task. One registration a task: FALSE for a second,
// or without a callback. It goes when its task ends.
BOOL NotifyRegister(HTASK hTask, LPFNNOTIFYCALLBACK lpfn, WORD wFlags);
BOOL NotifyUnRegister(HTASK hTask);
