// PresentScreen over the full screen: a task inverts the whole screen on
// the screen DC and presents it, through a turn of the host, N times;
// beside the host inverting the same area with the same call and
// presenting it itself. The difference is the host turn. The screen is the
// SDL screen (its offscreen driver where there is no display) when it
// opens, else one that copies each presented area.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/bench/support/bench_timing.h"
#include "winsys/display/sdl_screen.h"
#include "winsys/driver/driver.h"
#include "winsys/gdi/gdi_api.h"
#include "winsys/gdi/screen_present_api.h"
#include "winsys/kernel/modules/ne_stub.h"
#include "winsys/machine/machine_builder.h"
#include "winsys/user/paint_api.h"

namespace fs = std::filesystem;
using namespace winsys;

namespace {

// Used by the task and by the host loop alike. It is even, so the inversions cancel out and each
// run leaves the screen as it found it.
constexpr int kPresents = 200;

// A screen that copies what it is given, as a screen's upload would.
class CopyingScreen final : public display::Screen {
  public:
    // The area is cut to the framebuffer's bounds first, so that no row is read or written past
    // its end. A row's place in the copy is y * width + left: at a width of 640, row 2 from column
    // 10 starts at 1,290. The resize allocates only when the size grows.
    void present(const gdi::Framebuffer& framebuffer, const gdi::Box& area) override {
        copy_.resize(framebuffer.pixels().size());
        const gdi::Box box = area.intersection(framebuffer.bounds());
        for (int y = box.top; y < box.bottom; ++y) {
            const auto row = framebuffer.row(y);
            std::copy(row.begin() + box.left, row.begin() + box.right,
                      copy_.begin() + static_cast<std::ptrdiff_t>(y * framebuffer.width() + box.left));
        }
        // Makes the copy count as used, so the compiler cannot drop the work being measured.
        ordano::bench::keep(copy_.data());
    }
    void poll_input(display::InputSink&) override {}
    std::string_view kind() const override { return "copying"; }

  private:
    std::vector<gdi::Pixel> copy_;
};

// The milliseconds the PRESENT task took for its presents.
double g_task_ms = 0;

// Shared by both sides so that they do the same drawing. Inverting changes every pixel on each
// call, so there is always a whole screen of changes to present.
void invert_screen(HDC dc) {
    const RECT all{0, 0, static_cast<INT>(GetDeviceCaps(dc, HORZRES)), static_cast<INT>(GetDeviceCaps(dc, VERTRES))};
    InvertRect(dc, &all);
}

// Runs as the main function of the PRESENT task and times its own loop, which keeps starting the
// task and getting the DC out of the figure. The result goes to g_task_ms, where the host side
// reads it.
int presenter_main(HINSTANCE, HINSTANCE, LPSTR, int) {
    const HDC dc = GetDC(0);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kPresents; ++i) {
        invert_screen(dc);
        PresentScreen(0);
    }
    g_task_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ReleaseDC(0, dc);
    return 0;
}

// The program keeps nothing between calls; this empty type is there for make_state to return.
struct PresenterState final : modules::ModuleState {};

} // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / "ordano-present-bench";
    fs::remove_all(folder);
    if (auto made = create_machine(folder, {}); !made) {
        std::fprintf(stderr, "%s\n", made.error().c_str());
        return 1;
    }
    // The stub puts a PRESENT.EXE on the machine's drive, and the definition below gives the same
    // module and file name with presenter_main as its entry. The names have to stay the same in
    // both, and in the start call further down.
    const auto stub = modules::make_ne_stub({"PRESENT", modules::ModuleKind::program, "Present"});
    {
        std::FILE* file = std::fopen((folder / "drive_c" / "WINDOWS" / "PRESENT.EXE").c_str(), "wb");
        std::fwrite(stub.data(), 1, stub.size(), file);
        std::fclose(file);
    }
    modules::ModuleRegistry registry;
    modules::ModuleDefinition program;
    program.name = "PRESENT";
    program.file_name = "PRESENT.EXE";
    program.kind = modules::ModuleKind::program;
    program.win_main = &presenter_main;
    program.make_state = [] { return std::make_unique<PresenterState>(); };
    // The definition is added before the boot, which is handed the registry.
    if (!registry.add(std::move(program))) return 1;
    auto booted = Machine::boot(folder, registry, {.prefer_virtual_clock = true});
    if (!booted) {
        std::fprintf(stderr, "%s\n", booted.error().c_str());
        return 1;
    }
    Machine& machine = **booted;

    // Must come before the SDL screen is opened, since SDL reads the variable as it starts its
    // video. The last argument of 0 leaves a driver already chosen in the environment alone.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::vector<std::unique_ptr<display::Screen>> screens;
    // The copying screen is measured in every run and the SDL screen is added as a second one when
    // it opens. If it does not, the reason is printed and the run goes on.
    screens.push_back(std::make_unique<CopyingScreen>());
    if (auto sdl = display::SdlScreen::open(machine.config().screen_width, machine.config().screen_height, "bench"))
        screens.push_back(std::move(*sdl));
    else
        std::printf("no SDL screen: %s\n", sdl.error().c_str());
    std::printf("%dx%d, %d presents of the whole screen a round, best of %d\n", machine.config().screen_width,
                machine.config().screen_height, kPresents, ordano::bench::kBestOf);
    for (const auto& screen : screens) {
        // Each screen gets a driver of its own, which is gone before the next screen's driver is
        // made.
        driver::Driver driver(machine, *screen);
        gdi::Framebuffer& framebuffer = machine.graphics().framebuffer();
        double best_task = 1e300, best_host = 1e300;
        for (int round = 0; round < ordano::bench::kBestOf; ++round) {
            // The time is read from g_task_ms right after start returns, so the figure relies on
            // the task having finished its loop by then.
            if (auto started = driver.start("PRESENT"); !started) {
                std::fprintf(stderr, "%s\n", started.error().c_str());
                return 1;
            }
            best_task = std::min(best_task, g_task_ms);
            // One timing per round here, as the outer loop already repeats: task and host take
            // turns, and each keeps its best round. The host also gets its DC only once, but
            // inside the timed body.
            best_host = std::min(best_host, ordano::bench::best_ms(
                                                [&] {
                                                    const HDC dc = GetDC(0);
                                                    for (int i = 0; i < kPresents; ++i) {
                                                        invert_screen(dc);
                                                        // Presents the framebuffer's changes directly from
                                                        // the host, where the task's loop asks through
                                                        // PresentScreen.
                                                        display::present_changes(*screen, framebuffer);
                                                    }
                                                    ReleaseDC(0, dc);
                                                },
                                                1));
        }
        const std::string screen_name(screen->kind());
        // With kPresents as the count, the report can also give the time of a single present.
        ordano::bench::report({"PresentScreen(0), whole screen, from a task (" + screen_name + ")", best_task},
                              {"the host presenting the same area", best_host}, kPresents);
    }
    // The machine is destroyed before its folder is deleted from under it.
    booted->reset();
    fs::remove_all(folder);
    return 0;
}
