/*
 * Paints solid rectangles in system colours and builds outlines, buttons and arrows out of them.
 * Every fill ends in the coordinate form of fill_system, which calls FillRect and drops empty or
 * inverted areas, so the callers need no size checks of their own. Nothing is remembered between
 * calls: a later fill simply covers an earlier one.
 */
#include "winsys/user/nonclient/bevel.h"

#include "winsys/gdi/gdi_api.h"

namespace winsys::user::nonclient {

namespace {

// FillRect takes a system colour index plus one in place of a brush handle; the offset keeps index
// 0 from reading as a null handle.
HBRUSH system_brush(int colour_index) { return static_cast<HBRUSH>(colour_index + 1); }

} // namespace

void fill_system(HDC dc, int left, int top, int right, int bottom, int colour_index) {
    if (right <= left || bottom <= top) return;
    RECT r{static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(right), static_cast<INT>(bottom)};
    FillRect(dc, &r, system_brush(colour_index));
}

void fill_system(HDC dc, const RECT& area, int colour_index) {
    fill_system(dc, area.left, area.top, area.right, area.bottom, colour_index);
}

void outline(HDC dc, const RECT& a) {
    fill_system(dc, a.left, a.top, a.right, a.top + 1, COLOR_WINDOWFRAME);
    fill_system(dc, a.left, a.bottom - 1, a.right, a.bottom, COLOR_WINDOWFRAME);
    fill_system(dc, a.left, a.top, a.left + 1, a.bottom, COLOR_WINDOWFRAME);
    fill_system(dc, a.right - 1, a.top, a.right, a.bottom, COLOR_WINDOWFRAME);
}

void raised_button(HDC dc, const RECT& a, bool pressed) {
    fill_system(dc, a, COLOR_BTNFACE);
    if (pressed) {
        fill_system(dc, a.left, a.top, a.right, a.top + 1, COLOR_BTNSHADOW);
        fill_system(dc, a.left, a.top, a.left + 1, a.bottom, COLOR_BTNSHADOW);
        return;
    }
    // The highlights stop one pixel short and the shadows start one pixel in, so the top-right and
    // bottom-left corner pixels keep the face colour.
    fill_system(dc, a.left, a.top, a.right - 1, a.top + 1, COLOR_BTNHIGHLIGHT);
    fill_system(dc, a.left, a.top, a.left + 1, a.bottom - 1, COLOR_BTNHIGHLIGHT);
    fill_system(dc, a.left + 1, a.bottom - 2, a.right, a.bottom, COLOR_BTNSHADOW);
    fill_system(dc, a.right - 2, a.top + 1, a.right, a.bottom, COLOR_BTNSHADOW);
}

void arrow(HDC dc, const RECT& a, Arrow direction, int size, int colour_index, int shift) {
    if (direction == Arrow::left || direction == Arrow::right) {
        // The up and down arrows turned on their side: columns instead of rows.
        const int middle = (a.top + a.bottom) / 2 + shift;
        const int left = (a.left + a.right - size) / 2 + shift;
        for (int column = 0; column < size; ++column) {
            const int half = direction == Arrow::left ? column : size - 1 - column;
            fill_system(dc, left + column, middle - half - 1, left + column + 1, middle + half, colour_index);
        }
        return;
    }
    const int centre = (a.left + a.right) / 2 + shift;
    const int top = (a.top + a.bottom - size) / 2 + shift;
    for (int row = 0; row < size; ++row) {
        // Row 0 is the tip for an up arrow and the base for a down arrow.
        const int half = direction == Arrow::up ? row : size - 1 - row;
        // The row is 2 * half + 1 pixels wide. With size 4 and centre 8, an up arrow covers just
        // column 7 in its first row and columns 4 to 10 in its last.
        fill_system(dc, centre - half - 1, top + row, centre + half, top + row + 1, colour_index);
    }
}

} // namespace winsys::user::nonclient
