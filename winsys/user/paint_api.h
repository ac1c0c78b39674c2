// Update regions, painting, window DCs, scrolling and the window scroll bars.
#pragma once

#include "winsys/user/message_constants.h"
#include "winsys/user/user_types.h"

// A null lprc stands for the whole client area, and a zero hwnd marks every window.
void InvalidateRect(HWND hwnd, const RECT* lprc, BOOL fErase);
void ValidateRect(HWND hwnd, const RECT* lprc);
void UpdateWindow(HWND hwnd);
BOOL GetUpdateRect(HWND hwnd, RECT* lprc, BOOL fErase);
// Takes over the pending update area and marks the window as painting until EndPaint gets the same
// struct.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* lpps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* lpps);
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* lprcScroll, const RECT* lprcClip);

// For SB_VERT and SB_HORZ the result is the position before the call.
int SetScrollPos(HWND hwnd, int fnBar, int nPos, BOOL fRepaint);
int GetScrollPos(HWND hwnd, int fnBar);
void SetScrollRange(HWND hwnd, int fnBar, int nMin, int nMax, BOOL fRedraw);
void GetScrollRange(HWND hwnd, int fnBar, int* lpnMinPos, int* lpnMaxPos);
void ShowScrollBar(HWND hwnd, int fnBar, BOOL fShow);
