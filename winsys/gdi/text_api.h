// Text in the selected font: its metrics and extent, drawing it at a point
// or laid out in a rectangle.
#pragma once

#include "winsys/gdi/gdi_types.h"
#include "winsys/win16_types.h"

BOOL WINAPI GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm);
// Width in the low word, height in the high word.
DWORD WINAPI GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString);
BOOL WINAPI TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString);
BOOL WINAPI ExtTextOut(HDC hdc, int x, int y, UINT fuOptions, LPCRECT lprc, LPCSTR lpszString,
                       UINT cbCount, const INT* lpDx);
// The height of the text; cCount -1 for a NUL-terminated string.
int WINAPI DrawText(HDC hdc, LPCSTR lpsz, int cb, LPRECT lprc, UINT fuFormat);
