// Fifty documents moved through the desktop's item action as a person moves
// them: dragged from one compartment's window onto another compartment's
// icon, sent To Desktop from an archive on another drive, and deleted into
// the wastebasket. Each beside 50 CFMOVECOPY calls on the same objects,
// which also bring them back for the next round. Best of several, on a
// headless machine driven through the scripted driver.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "shared/field_copy.h"
#include "shared/object_reference.h"
#include "tests/bench/support/bench_timing.h"
#include "tests/desktop/desktop_machine.h"
#include "tests/support/scratch_dir.h"
#include "winsys/windows.h"

namespace {

using ordano::ObjectReference;
using ordano::testing::DesktopMachine;
using ordano::testing::DesktopMachineOptions;
using ordano::testing::kArchive;
using ordano::testing::kDesktop;

constexpr int kItems = 50;
constexpr char kLetters[] = "Letters [Section]";
using MoveCopy = BOOL(WINAPI*)(ObjectReference*, ObjectReference*, WORD, INT, LPCSTR);

void check(const winsys::driver::Outcome& done, const char* what) {
    if (!done.ok()) {
        std::fprintf(stderr, "%s failed: %s\n", what, done.error().c_str());
        std::exit(1);
    }
}

std::string read(const std::filesystem::path& file) { return ordano::testing::read_host_file(file); }

std::string value_of(const std::string& header, const std::string& keyword) {
    const auto at = header.find(keyword + "=");
    if (at == std::string::npos) return {};
    const auto start = at + keyword.size() + 1;
    return header.substr(start, header.find(":\r\n", start) - start);
}

// Interleaved round by round; each run returns the milliseconds of its own part.
template <typename Figure, typename Baseline>
void compare_parts(std::string what, Figure&& figure, std::string baseline_what, Baseline&& baseline) {
    double best_figure = 1e300, best_baseline = 1e300;
    for (int round = 0; round < ordano::bench::kBestOf; ++round) {
        best_figure = std::min(best_figure, figure());
        best_baseline = std::min(best_baseline, baseline());
    }
    ordano::bench::report({std::move(what), best_figure}, {std::move(baseline_what), best_baseline}, kItems);
}

class Bench {
  public:
    Bench() : m_(options()) {
        // Letters holds its two letters and 48 more: 50.
        const auto letters = m_.host("D:\\ARCHIVE\\LETTERS");
        for (int n = 0; n < kItems - 2; ++n) {
            char base[9];
            std::snprintf(base, sizeof base, "B%03d", n);
            std::ofstream(letters / (std::string(base) + ".HDR"), std::ios::binary)
                << "obj_name=Letter " << base << ":\r\ndoc_type=48:\r\ntype_id=TEXT:\r\nicon_id=41:\r\ncontents=" << base
                << ".TXT:\r\nposition=i:\r\n";
            std::ofstream(letters / (std::string(base) + ".TXT"), std::ios::binary) << "Dear Sirs,\r\n";
        }
        for (const auto& entry : std::filesystem::directory_iterator(letters))
            if (entry.path().extension() == ".HDR") titles_.insert(value_of(read(entry.path()), "obj_name"));
        if (titles_.size() != kItems) fail("the letters are not 50");
        check(m_.driver().start("C:\\ORDANO\\ORDANO.EXE"), "the start");
        open(kDesktop, kArchive);
        open(kArchive, "Letters");
        // Moved off the archive window, whose icons the drags aim at.
        RECT frame;
        GetWindowRect(window(kLetters), &frame);
        const int y = frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        const int x = (frame.left + frame.right) / 2;
        check(m_.driver().drag(x, y, x + 400, y + 150), "moving the Letters window");
        filing_ = LoadLibrary("C:\\ORDANO\\KESTFIL.DLL");
        move_copy_ = reinterpret_cast<MoveCopy>(GetProcAddress(filing_, MAKEINTRESOURCE(24)));
        if (move_copy_ == nullptr) fail("no CFMOVECOPY");
    }
    ~Bench() {
        if (filing_ >= 32) FreeLibrary(filing_);
    }

    void run() {
        compare_parts("50 letters dragged onto another compartment's icon", [&] { return between_compartments(); },
                      "50 CFMOVECOPY back into their compartment",
                      [&] { return back_from("D:\\ARCHIVE\\PROJECTS", projects()); });
        compare_parts("50 letters To Desktop, from drive D: to C:", [&] { return to_desktop(); },
                      "50 CFMOVECOPY back to drive D:",
                      [&] { return back_from("C:\\USERS\\DEMO\\DESKTOP", place(ordano::kLocationDesktop, "")); });
        compare_parts("50 letters deleted into the wastebasket", [&] { return to_wastebasket(); },
                      "50 CFMOVECOPY back to their recorded place",
                      [&] { return back_from("C:\\USERS\\DEMO\\WASTE", place(ordano::kLocationWastebasket, "")); });
    }

  private:
    static DesktopMachineOptions options() {
        DesktopMachineOptions o;
        o.machine_ini = "[machine]\nwindows = C:\\WINDOWS\n[drives]\nC = drive_c, fixed\nD = drive_d, fixed\n";
        o.user.archive_directory = "D:\\ARCHIVE";
        return o;
    }
    [[noreturn]] static void fail(const char* what) {
        std::fprintf(stderr, "%s\n", what);
        std::exit(1);
    }
    HWND window(std::string_view title) {
        const auto found = m_.driver().find_window(title);
        if (!found) fail("a window is missing");
        return *found;
    }
    void open(std::string_view in, std::string_view title) {
        const POINT p = m_.item(in, title).centre;
        check(m_.driver().double_click_in(in, p.x, p.y), "opening");
    }
    // Letters refreshed (the baseline moved its documents behind its back), all 50 selected.
    void select_letters() {
        check(m_.driver().click_in(kLetters, 2, 2), "activating Letters");
        check(m_.driver().key("shift+F5"), "Refresh");
        check(m_.driver().menu(kLetters, {"Actions", "Select All"}), "Select All");
        if (m_.selected(kLetters).size() != kItems) fail("the 50 letters are not selected");
    }
    void moved_all(const char* what) {
        if (!m_.message().empty()) {
            std::fprintf(stderr, "%s: %s\n", what, m_.message().c_str());
            std::exit(1);
        }
        if (!m_.items(kLetters).empty()) {
            std::fprintf(stderr, "%s: %zu letters left\n%s", what, m_.items(kLetters).size(), m_.driver().describe_windows().c_str());
            std::exit(1);
        }
    }
    double between_compartments() {
        select_letters();
        POINT target = m_.item(kArchive, "Projects").centre;
        ClientToScreen(window(kArchive), &target);
        const POINT from = m_.items(kLetters).front().centre;
        check(m_.driver().mouse_down_in(kLetters, from.x, from.y), "press");
        for (int n = 1; n <= 6; ++n) check(m_.driver().mouse_move_in(kLetters, from.x + n, from.y), "drag");
        check(m_.driver().mouse_move(target.x, target.y), "drag");
        const double ms = ordano::bench::ms_of([&] { check(m_.driver().mouse_up(target.x, target.y), "drop"); });
        moved_all("the drop on Projects");
        return ms;
    }
    double to_desktop() {
        select_letters();
        const double ms = ordano::bench::ms_of([&] { check(m_.driver().menu(kLetters, {"Actions", "To Desktop"}), "To Desktop"); });
        moved_all("To Desktop");
        // The desktop forgets the 50 again when the baseline takes them back.
        check(m_.driver().click_in(kDesktop, 2, 2), "activating the desktop");
        return ms;
    }
    double to_wastebasket() {
        select_letters();
        const double ms = ordano::bench::ms_of([&] { check(m_.driver().key("Delete"), "Delete"); });
        moved_all("Delete");
        return ms;
    }
    static ObjectReference place(WORD location, const char* path) {
        ObjectReference r{};
        r.location = location;
        r.archive_no = location == ordano::kLocationArchive ? 1 : 0;
        ordano::copy_field(r.path, path);
        return r;
    }
    static ObjectReference projects() { return place(ordano::kLocationArchive, "PROJECTS"); }
    // The 50 letters lying in a host directory, moved back into Letters (or,
    // from the wastebasket, to their recorded place) by 50 CFMOVECOPY calls;
    // only the calls are timed.
    double back_from(const char* dos_directory, const ObjectReference& directory) {
        std::vector<ObjectReference> sources;
        for (const auto& entry : std::filesystem::directory_iterator(m_.host(dos_directory))) {
            if (entry.path().extension() != ".HDR") continue;
            const std::string header = read(entry.path());
            if (titles_.count(value_of(header, "obj_name")) == 0) continue;
            ObjectReference r = directory;
            ordano::copy_field(r.header_name, entry.path().filename().string());
            sources.push_back(r);
        }
        if (sources.size() != kItems) fail("the 50 letters are not where the desktop put them");
        const bool from_waste = directory.location == ordano::kLocationWastebasket;
        const double ms = ordano::bench::ms_of([&] {
            for (ObjectReference& source : sources) {
                ObjectReference destination = from_waste ? ObjectReference{} : place(ordano::kLocationArchive, "LETTERS.HDR");
                if (!move_copy_(&source, &destination, 'm', 1, nullptr)) fail("CFMOVECOPY failed");
            }
        });
        // The desktop's own window shows them again for the next round.
        if (directory.location == ordano::kLocationDesktop) check(m_.driver().key("shift+F5"), "Refresh of the desktop");
        return ms;
    }

    DesktopMachine m_;
    std::set<std::string> titles_;
    HINSTANCE filing_ = 0;
    MoveCopy move_copy_ = nullptr;
};

} // namespace

int main() {
    Bench bench;
    bench.run();
    return 0;
}
