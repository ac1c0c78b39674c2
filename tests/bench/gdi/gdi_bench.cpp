// Repainting a full desktop of icons with titles, and text throughput, on
// the 1024x768 framebuffer; beside filling the same pixels with FillRect,
// and a text extent beside summing widths from a table.
#include <cstring>
#include <string>

#include "tests/bench/support/bench_timing.h"
#include "winsys/base/context/task_context.h"
#include "winsys/gdi/gdi_api.h"
#include "winsys/gdi/graphics_system.h"
#include "winsys/gdi/painter.h"
#include "winsys/kernel/resources/resource_image.h"

namespace {

// Three comparisons run on one device context with one font; the picture for the first is built
// pixel by pixel. The GDI calls take only handles, so the graphics system is put into the task
// context before them. Settings on the device context carry over: the transparent background mode
// set while repainting still holds when TextOut is timed.
winsys::resources::IconImage test_icon() {
    winsys::resources::IndexedImage image;
    image.width = 32;
    image.height = 32;
    // Pixels go in row by row. Inside the two-pixel transparent border, (5, 6) sums to 11 and
    // inverts, while (8, 4) sums to 12 and gets colour 8/4 + 4/4 = 3.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool edge = x < 2 || y < 2 || x > 29 || y > 29;
            image.pixels.push_back(edge ? winsys::resources::kPixelTransparent
                                        : (x + y) % 11 == 0 ? winsys::resources::kPixelInvert
                                                            : static_cast<std::uint8_t>((x / 4 + y / 4) % 16));
        }
    return winsys::resources::to_icon_image(image);
}

} // namespace

int main() {
    winsys::gdi::GraphicsSystem graphics{1024, 768};
    winsys::kernel::TaskContext context;
    context.gdi = &graphics;
    // Locals are destroyed in reverse order, so the scope ends before the context, and the context
    // before the graphics system it points to.
    winsys::kernel::ScopedTaskContext scope(context);
    const winsys::resources::IconImage icon = test_icon();

    HDC dc = graphics.create_window_dc(POINT{0, 0}, winsys::gdi::Region({0, 0, 1024, 768}), 1);
    HFONT font = CreateFont(16, 8, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "Helv");
    SelectObject(dc, font);
    RECT screen{0, 0, 1024, 768};
    constexpr int kRepaints = 200;
    ordano::bench::compare(
        "repaint of a desktop of 100 icons with titles",
        [&] {
            for (int repaint = 0; repaint < kRepaints; ++repaint) {
                FillRect(dc, &screen, (HBRUSH)(COLOR_APPWORKSPACE + 1));
                SetBkMode(dc, TRANSPARENT);
                for (int i = 0; i < 100; ++i) {
                    // Ten columns 100 pixels apart and ten rows 75 apart: icon 37 gets x = 720, y
                    // = 235.
                    int x = 20 + (i % 10) * 100;
                    int y = 10 + (i / 10) * 75;
                    {
                        winsys::gdi::Painter painter(graphics, *graphics.dc(dc));
                        painter.icon(x + 3, y + 3, icon); // what DrawIcon does once it has the image
                    }
                    std::string title = "Document " + std::to_string(i);
                    // Centred on x + 19, the middle of the 32-pixel icon drawn at x + 3. At 98
                    // pixels wide it leaves 2 pixels to the next title's rectangle.
                    RECT rect{static_cast<INT>(x - 30), static_cast<INT>(y + 38), static_cast<INT>(x + 68),
                              static_cast<INT>(y + 60)};
                    DrawText(dc, title.c_str(), -1, &rect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
                }
                // Taken after every repaint, as in the baseline, so that both sides pay for it
                // equally often.
                ordano::bench::keep(graphics.framebuffer().take_dirty());
            }
        },
        "FillRect of the screen alone",
        [&] {
            for (int repaint = 0; repaint < kRepaints; ++repaint) {
                FillRect(dc, &screen, (HBRUSH)(COLOR_APPWORKSPACE + 1));
                ordano::bench::keep(graphics.framebuffer().take_dirty());
            }
        },
        kRepaints);

    const char* line = "The quick brown fox jumps over the lazy dog";
    const int length = static_cast<int>(std::strlen(line));
    const DWORD extent = GetTextExtent(dc, line, length);
    constexpr int kLines = 100'000;
    ordano::bench::compare(
        "TextOut of a line of 43 characters",
        [&] {
            // y steps through 47 lines of 16 pixels, 0 to 736, then wraps to 0, which keeps the
            // text on the screen.
            for (int i = 0, y = 0; i < kLines; ++i, y = (y + 16) % 752) TextOut(dc, 4, y, line, length);
        },
        "FillRect of the line's extent",
        [&] {
            for (int i = 0, y = 0; i < kLines; ++i, y = (y + 16) % 752) {
                // The extent packs the width in its low word and the height in its high word.
                RECT rect{4, static_cast<INT>(y), static_cast<INT>(4 + LOWORD(extent)),
                          static_cast<INT>(y + HIWORD(extent))};
                FillRect(dc, &rect, (HBRUSH)(COLOR_WINDOW + 1));
            }
        },
        kLines);

    const char* path = "C:\\ORDANO\\DOCUMENTS\\REPORT.TXT";
    const int path_length = static_cast<int>(std::strlen(path));
    constexpr long kExtents = 2'000'000;
    ordano::bench::compare(
        "GetTextExtent of a path",
        [&] {
            for (long i = 0; i < kExtents; ++i) ordano::bench::keep(GetTextExtent(dc, path, path_length));
        },
        "sum of the widths from a table",
        [&] {
            int widths[256];
            for (int c = 0; c < 256; ++c) widths[c] = 6 + c % 3;
            for (long i = 0; i < kExtents; ++i) {
                const char* p = path;
                ordano::bench::keep(p);
                int width = 0;
                // The cast keeps bytes above 0x7F from becoming negative indices where char is
                // signed.
                for (int c = 0; c < path_length; ++c) width += widths[static_cast<unsigned char>(p[c])];
                ordano::bench::keep(width);
            }
        },
        kExtents);

    // The font must be out of the device context before it is deleted, so a stock font takes its
    // place first.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    graphics.release_dc(dc);
    return 0;
}
