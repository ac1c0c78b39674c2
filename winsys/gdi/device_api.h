// The device's capabilities and the system's look: metrics and colours.
#pragma once

#include "winsys/gdi/gdi_types.h"
#include "winsys/win16_types.h"

int WINAPI GetDeviceCaps(HDC hdc, int nIndex);
int WINAPI GetSystemMetrics(int nIndex);
COLORREF WINAPI GetSysColor(int nIndex);
void WINAPI SetSysColors(int cDspElements, const INT* lpnDspElements,
                         const COLORREF* lpdwRgbValues);
