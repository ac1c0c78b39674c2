// Repainting a full desktop of icons with titles, and text throughput, on
// the 1024x768 framebuffer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "winsys/gdi/gdi_api.h"
#include "winsys/gdi/graphics_system.h"
#include "winsys/gdi/painter.h"
#include "winsys/base/context/task_context.h"
#include "winsys/kernel/resources/resource_image.h"

namespace {

struct Desktop {
    winsys::gdi::GraphicsSystem graphics{1024, 768};
    winsys::kernel::TaskContext context;
    winsys::resources::IconImage icon;
    HDC dc = 0;

    Desktop() {
        context.gdi = &graphics;
        winsys::resources::IndexedImage image;
        image.width = 32;
        image.height = 32;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                bool edge = x < 2 || y < 2 || x > 29 || y > 29;
                image.pixels.push_back(edge ? winsys::resources::kPixelTransparent
                                            : (x + y) % 11 == 0 ? winsys::resources::kPixelInvert
                                                                : static_cast<std::uint8_t>((x / 4 + y / 4) % 16));
            }
        icon = winsys::resources::to_icon_image(image);
    }
};

void BM_RepaintDesktopOfHundredIcons(benchmark::State& state) {
    Desktop desktop;
    winsys::kernel::ScopedTaskContext scope(desktop.context);
    HDC dc = desktop.graphics.create_window_dc(POINT{0, 0}, winsys::gdi::Region({0, 0, 1024, 768}), 1);
    HFONT font = CreateFont(16, 8, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "Helv");
    SelectObject(dc, font);
    RECT screen{0, 0, 1024, 768};
    for (auto _ : state) {
        FillRect(dc, &screen, (HBRUSH)(COLOR_APPWORKSPACE + 1));
        SetBkMode(dc, TRANSPARENT);
        for (int i = 0; i < 100; ++i) {
            int x = 20 + (i % 10) * 100;
            int y = 10 + (i / 10) * 75;
            {
                winsys::gdi::Painter painter(desktop.graphics, *desktop.graphics.dc(dc));
                painter.icon(x + 3, y + 3, desktop.icon); // what DrawIcon does once it has the image
            }
            std::string title = "Document " + std::to_string(i);
            RECT rect{static_cast<INT>(x - 30), static_cast<INT>(y + 38), static_cast<INT>(x + 68), static_cast<INT>(y + 60)};
            DrawText(dc, title.c_str(), -1, &rect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        }
        benchmark::DoNotOptimize(desktop.graphics.framebuffer().take_dirty());
    }
    state.counters["repaints_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    desktop.graphics.release_dc(dc);
}
BENCHMARK(BM_RepaintDesktopOfHundredIcons)->Unit(benchmark::kMillisecond);

void BM_TextOutLine(benchmark::State& state) {
    Desktop desktop;
    winsys::kernel::ScopedTaskContext scope(desktop.context);
    HDC dc = desktop.graphics.create_screen_dc();
    const char* line = "The quick brown fox jumps over the lazy dog";
    int length = static_cast<int>(std::strlen(line));
    int y = 0;
    for (auto _ : state) {
        TextOut(dc, 4, y, line, length);
        y = (y + 16) % 752;
    }
    state.counters["characters_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * length, benchmark::Counter::kIsRate);
    desktop.graphics.release_dc(dc);
}
BENCHMARK(BM_TextOutLine);

void BM_GetTextExtent(benchmark::State& state) {
    Desktop desktop;
    winsys::kernel::ScopedTaskContext scope(desktop.context);
    HDC dc = desktop.graphics.create_screen_dc();
    const char* line = "C:\\ORDANO\\DOCUMENTS\\REPORT.TXT";
    int length = static_cast<int>(std::strlen(line));
    for (auto _ : state) benchmark::DoNotOptimize(GetTextExtent(dc, line, length));
    desktop.graphics.release_dc(dc);
}
BENCHMARK(BM_GetTextExtent);

} // namespace

BENCHMARK_MAIN();
