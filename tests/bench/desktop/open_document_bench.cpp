// A document opened from the desktop (a double click on its icon) until its
// editor's first window is painted, beside starting that editor alone on the
// same file: what the desktop adds (its editor looked up, CFOPENDOC, the
// command expanded by KESTPARS, the start tracked). Best of several rounds,
// the two interleaved, on a headless machine driven as a person would; the
// editor is closed between rounds and not timed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/bench/support/bench_timing.h"
#include "tests/desktop/program_scenarios.h"
#include "winsys/windows.h"

namespace {

using ordano::testing::DesktopMachine;

constexpr char kDesktop[] = "KESTRAND DESKTOP";
constexpr char kEditor[] = "Notepad - TO_DO.TXT";
constexpr int kRounds = 9;

void check(const winsys::driver::Outcome& done, const char* what) {
    if (!done.ok()) {
        std::fprintf(stderr, "%s failed: %s\n", what, done.error().c_str());
        std::exit(1);
    }
}

// The editor's window is there and painted (nothing left to paint), then it is closed.
void close_editor(DesktopMachine& m) {
    const auto editor = m.driver().find_window(kEditor);
    RECT pending{};
    if (!editor || GetUpdateRect(*editor, &pending, FALSE)) {
        std::fprintf(stderr, "no painted window %s\n", kEditor);
        std::exit(1);
    }
    check(m.driver().menu(kEditor, {"File", "Exit"}), "closing the editor");
    check(m.driver().advance(100), "the end's follow-up");
}

} // namespace

int main() {
    ordano::testing::StartedDesktop m;
    check(m.driver().advance(3000), "the start's pause");
    const POINT to_do = m.item(kDesktop, "To do").centre;
    double opened = 1e300, alone = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        opened = std::min(opened, ordano::bench::ms_of([&] {
            check(m.driver().double_click_in(kDesktop, to_do.x, to_do.y), "opening To do");
        }));
        close_editor(m);
        if (m.item(kDesktop, "To do").busy) {
            std::fprintf(stderr, "To do is still busy after its editor ended\n");
            return 1;
        }
        alone = std::min(alone, ordano::bench::ms_of([&] {
            check(m.driver().start("C:\\ORDANO\\NOTEPAD.EXE C:\\USERS\\DEMO\\DESKTOP\\TO_DO.TXT"), "NOTEPAD alone");
        }));
        close_editor(m);
    }
    ordano::bench::report({"a document opened to its editor's first painted window", opened},
                          {"NOTEPAD.EXE started alone on the file", alone});
    return 0;
}
