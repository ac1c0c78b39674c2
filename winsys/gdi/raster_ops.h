// Raster operations on 24-bit colour. A binary operation (R2_*) is a truth
// table of pen and destination bits; PatBlt's ternary codes without a source
// reduce to one, so inversion, XOR and copies share one code path. XOR and
// NOT are exact: doing them twice gives back every pixel.
#pragma once

#include "winsys/gdi/framebuffer.h"
#include "winsys/gdi/gdi_types.h"

namespace winsys::gdi {

inline Pixel apply_rop2(int rop2, Pixel pen, Pixel dest) {
    unsigned table = static_cast<unsigned>(rop2 - 1) & 15u;
    Pixel out = 0;
    if (table & 8u) out |= pen & dest;
    if (table & 4u) out |= pen & ~dest;
    if (table & 2u) out |= ~pen & dest;
    if (table & 1u) out |= ~pen & ~dest;
    return kOpaque | (out & kRgbMask);
}

// The binary operation a source-free ternary code amounts to.
constexpr int rop2_from_rop3(DWORD rop3) {
    unsigned code = (rop3 >> 16) & 0xFFu;
    unsigned table = 0;
    for (unsigned pen = 0; pen < 2; ++pen)
        for (unsigned dest = 0; dest < 2; ++dest)
            if ((code >> (pen * 4 + dest)) & 1u) table |= 1u << (pen * 2 + dest);
    return static_cast<int>(table) + 1;
}

// Does a ternary code read the source (a code PatBlt cannot do).
constexpr bool rop3_uses_source(DWORD rop3) {
    unsigned code = (rop3 >> 16) & 0xFFu;
    return ((code >> 2) & 0x33u) != (code & 0x33u);
}

static_assert(!rop3_uses_source(PATCOPY) && !rop3_uses_source(DSTINVERT) && !rop3_uses_source(PATINVERT));
static_assert(rop3_uses_source(0x00CC0020)); // SRCCOPY
static_assert(rop2_from_rop3(PATCOPY) == R2_COPYPEN);
static_assert(rop2_from_rop3(DSTINVERT) == R2_NOT);
static_assert(rop2_from_rop3(PATINVERT) == R2_XORPEN);
static_assert(rop2_from_rop3(BLACKNESS) == R2_BLACK);
static_assert(rop2_from_rop3(WHITENESS) == R2_WHITE);

// Does the operation read the pen at all (R2_NOT, R2_NOP... do not).
constexpr bool rop2_uses_pen(int rop2) {
    unsigned table = static_cast<unsigned>(rop2 - 1) & 15u;
    return ((table >> 2) & 3u) != (table & 3u);
}

} // namespace winsys::gdi
