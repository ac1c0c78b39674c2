// The platform's GDI calls. Each finds the machine's graphics through the
// running task's context; a call made with a handle that is no DC or no
// object of the right kind fails the way the platform reported it (0 or
// FALSE) and changes nothing.
#pragma once

#include "winsys/gdi/gdi_types.h"
#include "winsys/gdi/rect_api.h"
#include "winsys/win16_types.h"

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Objects.
HPEN WINAPI CreatePen(int fnPenStyle, int nWidth, COLORREF crColor);
HPEN WINAPI CreatePenIndirect(const LOGPEN* lplgpn);
HBRUSH WINAPI CreateSolidBrush(COLORREF crColor);
HBRUSH WINAPI CreateHatchBrush(int fnStyle, COLORREF crColor);
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* lplb);
HFONT WINAPI CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight, BYTE fbItalic,
                        BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet, BYTE fbOutputPrecision,
                        BYTE fbClipPrecision, BYTE fbQuality, BYTE fbPitchAndFamily, LPCSTR lpszFace);
HFONT WINAPI CreateFontIndirect(const LOGFONT* lplf);
HGDIOBJ WINAPI GetStockObject(int fnObject);
// The previous object of the same kind, or 0.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ hgdiobj);
// FALSE for an object still selected into a DC and for handles that are no
// object; stock objects are never deleted (TRUE, nothing happens).
BOOL WINAPI DeleteObject(HGDIOBJ hgdiobj);
// Bytes copied; with a null buffer, the size the record needs.
int WINAPI GetObject(HGDIOBJ hgdiobj, int cbBuffer, LPVOID lpvObject);

// Drawing state.
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF crColor);
COLORREF WINAPI GetTextColor(HDC hdc);
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF crColor);
COLORREF WINAPI GetBkColor(HDC hdc);
int WINAPI SetBkMode(HDC hdc, int fnBkMode);
int WINAPI GetBkMode(HDC hdc);
UINT WINAPI SetTextAlign(HDC hdc, UINT fuAlign);
UINT WINAPI GetTextAlign(HDC hdc);
int WINAPI SetROP2(HDC hdc, int fnDrawMode);
int WINAPI GetROP2(HDC hdc);
int WINAPI SaveDC(HDC hdc);
BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC);
DWORD WINAPI GetDCOrg(HDC hdc);

// Text.
BOOL WINAPI GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm);
// Width in the low word, height in the high word.
DWORD WINAPI GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString);
BOOL WINAPI TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString);
BOOL WINAPI ExtTextOut(HDC hdc, int x, int y, UINT fuOptions, LPCRECT lprc, LPCSTR lpszString, UINT cbCount,
                       const INT* lpDx);
// The height of the text; cCount -1 for a NUL-terminated string.
int WINAPI DrawText(HDC hdc, LPCSTR lpsz, int cb, LPRECT lprc, UINT fuFormat);

// Areas, lines and pixels.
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

// The device and the system's look.
int WINAPI GetDeviceCaps(HDC hdc, int nIndex);
int WINAPI GetSystemMetrics(int nIndex);
COLORREF WINAPI GetSysColor(int nIndex);
void WINAPI SetSysColors(int cDspElements, const INT* lpnDspElements, const COLORREF* lpdwRgbValues);
