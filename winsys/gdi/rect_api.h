// The platform's rectangle helpers, shared by the window layer and GDI.
// Rectangles are half-open: right and bottom lie just outside.
#pragma once

#include "winsys/win16_types.h"

void WINAPI SetRect(LPRECT lprc, int left, int top, int right, int bottom);
void WINAPI SetRectEmpty(LPRECT lprc);
void WINAPI CopyRect(LPRECT lprcDst, LPCRECT lprcSrc);
void WINAPI InflateRect(LPRECT lprc, int dx, int dy);
void WINAPI OffsetRect(LPRECT lprc, int dx, int dy);
// FALSE (and an empty result) when they do not overlap.
BOOL WINAPI IntersectRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2);
// The smallest rectangle holding both; empty ones are ignored.
BOOL WINAPI UnionRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2);
BOOL WINAPI PtInRect(LPCRECT lprc, POINT pt);
BOOL WINAPI IsRectEmpty(LPCRECT lprc);
BOOL WINAPI EqualRect(LPCRECT lprc1, LPCRECT lprc2);
