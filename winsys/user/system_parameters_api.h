// SystemParametersInfo: the look's settings a control panel changes. Only
// the horizontal icon spacing (SM_CXICONSPACING) is kept by this platform.
#pragma once

#include "winsys/win16_types.h"

constexpr UINT SPI_ICONHORIZONTALSPACING = 13;
constexpr UINT SPIF_UPDATEINIFILE = 0x0001;
constexpr UINT SPIF_SENDWININICHANGE = 0x0002;

// SPI_ICONHORIZONTALSPACING: with lpvParam NULL sets the spacing to uParam
// pixels (never less than an icon's width); otherwise stores the spacing in
// the int lpvParam points to. SPIF_UPDATEINIFILE writes WIN.INI [Desktop]
// IconSpacing too, SPIF_SENDWININICHANGE then sends WM_WININICHANGE with
// "Desktop" to every top-level window. FALSE for any other action, and when
// WIN.INI cannot be written (the setting is made all the same).
BOOL SystemParametersInfo(UINT uAction, UINT uParam, LPVOID lpvParam, UINT fuWinIni);
