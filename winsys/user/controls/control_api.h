// The platform's calls that the controls' part of the window layer
// provides: the caret, the clipboard and the focus rectangle.
#pragma once

#include "winsys/user/controls/control_messages.h"
#include "winsys/win16_types.h"

void CreateCaret(HWND hwnd, HBITMAP hbmp, int nWidth, int nHeight);
void DestroyCaret();
void HideCaret(HWND hwnd);
void ShowCaret(HWND hwnd);
void SetCaretPos(int x, int y);
void GetCaretPos(POINT* lppt);
UINT GetCaretBlinkTime();
void SetCaretBlinkTime(UINT uMSeconds);

BOOL OpenClipboard(HWND hwnd);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT uFormat, HANDLE hData);
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT uFormat);
int CountClipboardFormats();
UINT EnumClipboardFormats(UINT uFormat);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();

// Inverts a dotted frame, so drawing it again erases it.
void DrawFocusRect(HDC hdc, const RECT* lprc);
