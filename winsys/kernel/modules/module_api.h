// The platform's module and resource calls. They act on the machine's module
// table on behalf of the calling task (winsys/base/context/task_context.h).
// Names and paths are ANSI text, as the Windows side passes them.
#pragma once

#include "winsys/kernel/modules/module_resources.h"
#include "winsys/kernel/modules/module_types.h"
#include "winsys/win16_types.h"

// Below 32: the failure code (2 file not found, 3 path not found, 11 not a
// library the host has, 20 refused by its start routine ...).
HINSTANCE LoadLibrary(LPCSTR lpszLibFileName);
void FreeLibrary(HINSTANCE hinst);
HMODULE GetModuleHandle(LPCSTR lpszModuleName);
int GetModuleFileName(HINSTANCE hinst, LPSTR lpszFileName, int cbFileName);
int GetModuleUsage(HINSTANCE hinst);
FARPROC GetProcAddress(HINSTANCE hinst, LPCSTR lpszProcName);
// Procedures are native: a procedure instance is the procedure itself.
FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE hinst);
void FreeProcInstance(FARPROC lpProc);

int LoadString(HINSTANCE hinst, UINT idResource, LPSTR lpszBuffer, int cbBuffer);
HICON LoadIcon(HINSTANCE hinst, LPCSTR lpszIcon);
HCURSOR LoadCursor(HINSTANCE hinst, LPCSTR lpszCursor);
// A handle to the compiled template (see winsys::modules::menu_template).
HACCEL LoadAccelerators(HINSTANCE hinst, LPCSTR lpszTableName);
HRSRC FindResource(HINSTANCE hinst, LPCSTR lpszName, LPCSTR lpszType);
HGLOBAL LoadResource(HINSTANCE hinst, HRSRC hrsrc);
void FAR* LockResource(HGLOBAL hglb);
// FALSE when freed.
BOOL FreeResource(HGLOBAL hglbResource);
DWORD SizeofResource(HINSTANCE hinst, HRSRC hrsrc);
