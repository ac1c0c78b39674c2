// The window and class calls, at global scope as programs call them.
// Procedures are native pointers: SetWindowLong/GetWindowLong carry 32-bit
// data and refuse GWL_WNDPROC; SetWindowLongPtr/GetWindowLongPtr (and the
// class forms) carry procedures at full width.
#pragma once

#include "winsys/user/message_constants.h"
#include "winsys/user/user_types.h"
#include "winsys/user/window_constants.h"

using LONG_PTR = std::intptr_t;

ATOM RegisterClass(const WNDCLASS* lpwc);
BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE hinst);
BOOL GetClassInfo(HINSTANCE hinst, LPCSTR lpszClassName, WNDCLASS* lpwc);
int GetClassName(HWND hwnd, LPSTR lpszClassName, int cchClassName);
WORD GetClassWord(HWND hwnd, int nIndex);
WORD SetClassWord(HWND hwnd, int nIndex, WORD wNewWord);
LONG GetClassLong(HWND hwnd, int nIndex);
LONG SetClassLong(HWND hwnd, int nIndex, LONG nVal);
LONG_PTR GetClassLongPtr(HWND hwnd, int nIndex);
LONG_PTR SetClassLongPtr(HWND hwnd, int nIndex, LONG_PTR nVal);

// Same as CreateWindowEx with an extended style of 0.
HWND CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst,
                  void FAR* lpvParam);
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hwndParent, HMENU hmenu,
                    HINSTANCE hinst, void FAR* lpvParam);
BOOL DestroyWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int nCmdShow);
// Keeps the Z-order and the activation as they are; a zero fRepaint also suppresses the redraw.
BOOL MoveWindow(HWND hwnd, int nLeft, int nTop, int nWidth, int nHeight, BOOL fRepaint);
BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, int x, int y, int cx, int cy, UINT fuFlags);
void BringWindowToTop(HWND hwnd);
void CloseWindow(HWND hwnd);
// TRUE only if the window was minimized when called.
BOOL OpenIcon(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL fEnable);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL IsChild(HWND hwndParent, HWND hwnd);

void GetWindowRect(HWND hwnd, RECT* lprc);
// The result has its top left corner at 0, 0, so right and bottom are the client width and height.
void GetClientRect(HWND hwnd, RECT* lprc);
void ClientToScreen(HWND hwnd, POINT* lppt);
void ScreenToClient(HWND hwnd, POINT* lppt);
HWND WindowFromPoint(POINT pt);
// Takes client coordinates of the parent and returns the parent itself when no child is hit.
HWND ChildWindowFromPoint(HWND hwndParent, POINT pt);
HWND GetDesktopWindow();

// Searches top-level windows only; a null argument leaves that condition out.
HWND FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName);
HWND GetWindow(HWND hwnd, UINT fuRel);
// Falls back to the owner when the window has no parent, so a nonzero result does not prove that
// the window is a child.
HWND GetParent(HWND hwnd);
HWND SetParent(HWND hwndChild, HWND hwndNewParent);
HTASK GetWindowTask(HWND hwnd);
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU hmenu);
void DrawMenuBar(HWND hwnd);

// cbMax counts the terminator; for another task's window the returned length leaves it out.
int GetWindowText(HWND hwnd, LPSTR lpsz, int cbMax);
int GetWindowTextLength(HWND hwnd);
void SetWindowText(HWND hwnd, LPCSTR lpsz);

WORD GetWindowWord(HWND hwnd, int nOffset);
// Returns the previous value, or 0 when the offset is refused.
WORD SetWindowWord(HWND hwnd, int nOffset, WORD nVal);
LONG GetWindowLong(HWND hwnd, int nOffset);
LONG SetWindowLong(HWND hwnd, int nOffset, LONG nVal);
LONG_PTR GetWindowLongPtr(HWND hwnd, int nOffset);
// With GWL_WNDPROC it returns the previous procedure, which the caller should keep for
// CallWindowProc.
LONG_PTR SetWindowLongPtr(HWND hwnd, int nOffset, LONG_PTR nVal);
LRESULT CallWindowProc(WNDPROC wndprcPrev, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The callback returns FALSE to stop, and the call then returns FALSE as well.
BOOL EnumWindows(WNDENUMPROC wndenmprc, LPARAM lParam);
BOOL EnumTaskWindows(HTASK htask, WNDENUMPROC wndenmprc, LPARAM lParam);
BOOL EnumChildWindows(HWND hwndParent, WNDENUMPROC wndenmprc, LPARAM lParam);

// Names ignore case, and an integer cast to a pointer is accepted as a name. Removing a property
// returns its handle to the caller.
BOOL SetProp(HWND hwnd, LPCSTR lpsz, HANDLE hData);
HANDLE GetProp(HWND hwnd, LPCSTR lpsz);
HANDLE RemoveProp(HWND hwnd, LPCSTR lpsz);
