// DrawIcon draws a cursor handle as it draws an icon: the carrying cursors
// of the language library, pixel for pixel where they are opaque.
#include <gtest/gtest.h>

#include "tests/support/system_machine.h"
#include "winsys/kernel/modules/module_resources.h"
#include "winsys/windows.h"

namespace {

// A COLORREF has red in its lowest byte, where the image has blue. 0xFF123456 becomes RGB(0x12,
// 0x34, 0x56), which is 0x00563412, and the alpha byte is dropped.
COLORREF as_colorref(std::uint32_t argb) {
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

TEST(CursorDrawing, DrawIconDrawsTheCarryingCursors) {
    ordano::testing::SystemMachine machine;
    const HINSTANCE language = LoadLibrary("C:\\ORDANO\\KESTLANG.DLL");
    ASSERT_GE(language, 32);
    HDC dc = GetDC(0);
    ASSERT_NE(dc, 0);
    for (WORD id : {WORD{10}, WORD{11}}) {
        const HCURSOR cursor = LoadCursor(language, MAKEINTRESOURCE(id));
        ASSERT_NE(cursor, 0) << id;
        const auto image = winsys::modules::cursor_image(machine.machine().modules(), cursor);
        ASSERT_TRUE(image.has_value());
        RECT area{100, 100, static_cast<INT>(100 + image->width), static_cast<INT>(100 + image->height)};
        // Both cursors are drawn at the same place, so the white fill wipes the first one before
        // the second is drawn and compared.
        FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(DrawIcon(dc, 100, 100, cursor)) << "cursor " << id;
        int opaque = 0;
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) {
                // Pixels with alpha 0 let the screen show through, so they have no colour of their
                // own to compare.
                if ((image->pixel(x, y) >> 24) == 0) continue;
                ++opaque;
                ASSERT_EQ(GetPixel(dc, 100 + x, 100 + y), as_colorref(image->pixel(x, y))) << id << " at " << x << "," << y;
            }
        // Without a least number of opaque pixels, a wholly transparent image would pass the loop
        // with nothing compared.
        EXPECT_GT(opaque, 20) << "cursor " << id;
    }
    ReleaseDC(0, dc);
    FreeLibrary(language);
}

} // namespace
