/*
 * Answers questions about the display and the system's look. GetDeviceCaps needs a valid DC,
 * though its answers come from the screen size and fixed values; the metric and colour calls need
 * only the calling task's graphics system, and the getters give 0 without one.
 */
#include "winsys/gdi/device_api.h"

#include "winsys/gdi/call_target.h"

using winsys::gdi::calling_graphics;
using winsys::gdi::GraphicsSystem;
using winsys::gdi::Target;
using winsys::gdi::target;

int WINAPI GetDeviceCaps(HDC hdc, int nIndex) {
    Target t = target(hdc);
    if (!t) return 0;
    int width = t.graphics->screen_width();
    int height = t.graphics->screen_height();
    switch (nIndex) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // 254 / 960 is 25.4 / 96 in whole numbers: 1024 pixels give 270 millimetres, the fraction
    // dropped.
    case HORZSIZE: return width * 254 / 960; // millimetres at 96 pixels an inch
    case VERTSIZE: return height * 254 / 960;
    case HORZRES: return width;
    case VERTRES: return height;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1; // more than the device could list
    case NUMFONTS: return 0;
    case ASPECTX:
    case ASPECTY: return 36;
    // The diagonal of a 36 by 36 pixel: about 50.9, rounded.
    case ASPECTXY: return 51;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 20;
    case COLORRES: return 24;
    default: return 0;
    }
}

int WINAPI GetSystemMetrics(int nIndex) {
    GraphicsSystem* system = calling_graphics();
    return system != nullptr ? system->metrics().get(nIndex) : 0;
}

COLORREF WINAPI GetSysColor(int nIndex) {
    GraphicsSystem* system = calling_graphics();
    return system != nullptr ? system->colours().get(nIndex) : 0;
}

void WINAPI SetSysColors(int cDspElements, const INT* lpnDspElements, const COLORREF* lpdwRgbValues) {
    GraphicsSystem* system = calling_graphics();
    if (system == nullptr || lpnDspElements == nullptr || lpdwRgbValues == nullptr) return;
    // The arrays run in parallel and must both hold cDspElements entries; a count of zero or less
    // changes nothing.
    for (int i = 0; i < cDspElements; ++i) system->colours().set(lpnDspElements[i], lpdwRgbValues[i]);
}
