// Loading every icon of the language library with LoadIcon and drawing it
// with DrawIcon onto the screen, beside copying the same decoded pixels into
// the framebuffer row by row, in the same run.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "resources/kestlang/kestlang_module.h"
#include "tests/bench/support/bench_timing.h"
#include "tests/support/system_machine.h"
#include "winsys/kernel/resources/resource_table.h"
#include "winsys/windows.h"

// The library's icons are decoded once, outside the timing, to give the baseline its pixels; the
// timed side goes through the library handle instead. Both sides then visit the same icons at the
// same places, so their work matches icon for icon. A library or resource table that fails to load
// ends the run with 1.
int main() {
    ordano::testing::SystemMachine machine;
    HINSTANCE language = LoadLibrary("C:\\ORDANO\\KESTLANG.DLL");
    // LoadLibrary reports failure as a value below 32, not only as zero.
    if (language < 32) return 1;
    auto table = winsys::resources::ResourceTable::load(ordano::resources::kestlang_definition("KESTLANG").resources);
    if (!table) return 1;

    std::vector<int> ids;
    std::vector<winsys::resources::IconImage> pictures;
    // Numbers without an icon are skipped. Both vectors grow together, so index n means the same
    // icon in each.
    for (int id = 1; id <= 200; ++id)
        if (auto icon = table->icon(winsys::resources::ResourceName(static_cast<WORD>(id)))) {
            ids.push_back(id);
            pictures.push_back(*icon);
        }
    const long per_round = static_cast<long>(ids.size());
    constexpr int kRounds = 200;

    HDC dc = GetDC(0);
    auto& framebuffer = machine.machine().graphics().framebuffer();
    // Sixteen to a row, 40 pixels apart: n = 35 is column 3, row 2, at (128, 88).
    auto place = [](std::size_t n) { return POINT{static_cast<INT>(8 + (n % 16) * 40), static_cast<INT>(8 + (n / 16) * 40)}; };
    ordano::bench::compare(
        "LoadIcon and DrawIcon of every icon (" + std::to_string(per_round) + ")",
        [&] {
            for (int round = 0; round < kRounds; ++round)
                for (std::size_t n = 0; n < ids.size(); ++n) {
                    // Loaded anew in every round, so the cost of LoadIcon is part of each
                    // operation.
                    HICON icon = LoadIcon(language, MAKEINTRESOURCE(ids[n]));
                    POINT at = place(n);
                    DrawIcon(dc, at.x, at.y, icon);
                }
            ordano::bench::keep(framebuffer.take_dirty());
        },
        "copying the same pixels into the framebuffer",
        [&] {
            for (int round = 0; round < kRounds; ++round)
                for (std::size_t n = 0; n < pictures.size(); ++n) {
                    const auto& picture = pictures[n];
                    POINT at = place(n);
                    for (int y = 0; y < picture.height; ++y) {
                        auto row = framebuffer.row(at.y + y).subspan(static_cast<std::size_t>(at.x));
                        const std::uint32_t* from = picture.argb.data() + static_cast<std::size_t>(y * picture.width);
                        // Pixels with zero alpha leave the screen as it is; others are written
                        // opaque, so 0x80112233 becomes 0xFF112233.
                        for (int x = 0; x < picture.width; ++x)
                            if ((from[x] >> 24) != 0) row[static_cast<std::size_t>(x)] = from[x] | 0xFF000000u;
                    }
                    // The rows were written directly, so the changed area is reported by hand.
                    framebuffer.mark_dirty({at.x, at.y, at.x + picture.width, at.y + picture.height});
                }
            ordano::bench::keep(framebuffer.take_dirty());
        },
        kRounds * per_round);
    ReleaseDC(0, dc);
    FreeLibrary(language);
    return 0;
}
