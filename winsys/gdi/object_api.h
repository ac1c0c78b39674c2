// Pens, brushes and fonts: making them, selecting them into a DC, deleting
// them, reading their records back.
#pragma once

#include "winsys/gdi/gdi_types.h"
#include "winsys/win16_types.h"

HPEN WINAPI CreatePen(int fnPenStyle, int nWidth, COLORREF crColor);
HPEN WINAPI CreatePenIndirect(const LOGPEN* lplgpn);
HBRUSH WINAPI CreateSolidBrush(COLORREF crColor);
HBRUSH WINAPI CreateHatchBrush(int fnStyle, COLORREF crColor);
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* lplb);
HFONT WINAPI CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight,
                        BYTE fbItalic, BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet,
                        BYTE fbOutputPrecision, BYTE fbClipPrecision, BYTE fbQuality,
                        BYTE fbPitchAndFamily, LPCSTR lpszFace);
HFONT WINAPI CreateFontIndirect(const LOGFONT* lplf);
HGDIOBJ WINAPI GetStockObject(int fnObject);
// The previous object of the same kind, or 0.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ hgdiobj);
// FALSE for an object still selected into a DC and for handles that are no
// object; stock objects are never deleted (TRUE, nothing happens).
BOOL WINAPI DeleteObject(HGDIOBJ hgdiobj);
// Bytes copied; with a null buffer, the size the record needs.
int WINAPI GetObject(HGDIOBJ hgdiobj, int cbBuffer, LPVOID lpvObject);
