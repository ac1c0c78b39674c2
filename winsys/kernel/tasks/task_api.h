// The task calls of the platform's KERNEL, at global scope as programs call
// them. They find the scheduler and the calling task through the running
// task's context.
#pragma once

#include "winsys/win16_types.h"

UINT GetNumTasks();
HTASK GetCurrentTask();
BOOL IsTask(HTASK task);
void Yield();
DWORD GetVersion();
DWORD GetWinFlags();
DWORD GetTickCount();
DWORD GetCurrentTime();
