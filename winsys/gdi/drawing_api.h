// Areas, lines and pixels: fills and frames, shapes, block transfers of a
// pattern, the pen's lines, single pixels, icons, the clip box.
#pragma once

#include "winsys/gdi/gdi_types.h"
#include "winsys/win16_types.h"

int WINAPI FillRect(HDC hdc, LPCRECT lprc, HBRUSH hbr);
int WINAPI FrameRect(HDC hdc, LPCRECT lprc, HBRUSH hbr);
void WINAPI InvertRect(HDC hdc, LPCRECT lprc);
BOOL WINAPI Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);
BOOL WINAPI Ellipse(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);
BOOL WINAPI PatBlt(HDC hdc, int nLeftRect, int nTopRect, int nWidth, int nHeight, DWORD fdwRop);
// The previous position, x in the low word.
DWORD WINAPI MoveTo(HDC hdc, int nXPos, int nYPos);
BOOL WINAPI LineTo(HDC hdc, int nXEnd, int nYEnd);
COLORREF WINAPI SetPixel(HDC hdc, int nXPos, int nYPos, COLORREF crColor);
// CLR_INVALID outside the clip.
COLORREF WINAPI GetPixel(HDC hdc, int nXPos, int nYPos);
BOOL WINAPI DrawIcon(HDC hdc, int x, int y, HICON hicon);
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int ERROR = 0;
int WINAPI GetClipBox(HDC hdc, LPRECT lprc);
