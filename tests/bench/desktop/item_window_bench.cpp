// An item window of 100 stored items: opening it from its compartment's icon
// and refreshing it (View Refresh: listed anew, laid out and painted), each
// beside the object list alone (CFCREATEOBJECTLIST and reading it out), and
// a full repaint of it beside that of a window of the same size with two
// items. Best of several, on a headless machine driven as a person would.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "shared/field_copy.h"
#include "shared/object_reference.h"
#include "tests/bench/support/bench_timing.h"
#include "tests/desktop/desktop_machine.h"
#include "winsys/windows.h"

namespace {

using ordano::testing::DesktopMachine;

// Binary mode keeps the \r\n in the header text as given. The stream is a temporary, so the file
// is flushed and closed before the call returns.
void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Ends the whole process on failure, so a step that did not happen can never be timed as a fast
// one.
void check(const winsys::driver::Outcome& done, const char* what) {
    if (!done.ok()) {
        std::fprintf(stderr, "%s failed\n", what);
        std::exit(1);
    }
}

} // namespace

int main() {
    DesktopMachine m;
    // Letters holds two documents; 98 more make 100.
    const auto letters = m.host("C:\\ARCHIVE\\LETTERS");
    // Each round makes a header and the text file its contents entry names: n = 7 gives B007.HDR,
    // titled "Letter B007", and B007.TXT. The names must differ from the two already there, or the
    // total falls short of 100.
    for (int n = 0; n < 98; ++n) {
        char base[9];
        std::snprintf(base, sizeof base, "B%03d", n);
        write(letters / (std::string(base) + ".HDR"), std::string("obj_name=Letter ") + base +
                                                          ":\r\ndoc_type=48:\r\ntype_id=TEXT:\r\nicon_id=41:\r\ncontents=" +
                                                          base + ".TXT:\r\n");
        write(letters / (std::string(base) + ".TXT"), "x");
    }
    check(m.driver().start("C:\\ORDANO\\ORDANO.EXE"), "the start");
    check(m.open_at("KESTRAND DESKTOP", 0, 0), "opening the archive");

    using CreateList = void*(WINAPI*)(ordano::ObjectReference*, ordano::TypeKey*, char, WORD, char, LPCSTR, char, INT);
    using NextObject = BOOL(WINAPI*)(void*, ordano::ObjectReference*, ordano::ObjectReference*);
    using DeleteList = BOOL(WINAPI*)(void*);
    // The three functions are fetched by ordinal, so nothing checks the signatures above against
    // the library; a changed parameter list must be changed here by hand. The pointers hold only
    // until the FreeLibrary at the end of main.
    const HINSTANCE filing = LoadLibrary("C:\\ORDANO\\KESTFIL.DLL");
    auto create = reinterpret_cast<CreateList>(GetProcAddress(filing, MAKEINTRESOURCE(10)));
    auto next = reinterpret_cast<NextObject>(GetProcAddress(filing, MAKEINTRESOURCE(21)));
    auto remove = reinterpret_cast<DeleteList>(GetProcAddress(filing, MAKEINTRESOURCE(14)));

    // The baseline for both the opening and the refresh. The capacity of 101 is one more than the
    // 100 objects expected, so one too many shows in the count as well as one too few. A list that
    // could not be made leaves the count at 0 and ends the run through the same test.
    const auto object_list_alone = [&] {
        ordano::ObjectReference place{};
        place.location = ordano::kLocationArchive;
        place.archive_no = 1;
        ordano::copy_field(place.header_name, "LETTERS.HDR");
        ordano::ObjectReference directory{};
        directory.location = ordano::kLocationArchive;
        directory.archive_no = 1;
        ordano::copy_field(directory.path, "LETTERS");
        void* list = create(&place, nullptr, 'd', 101, '7', "", 'n', 1);
        ordano::ObjectReference entry{};
        int count = 0;
        while (list != nullptr && next(list, &entry, &directory) == 1) ++count;
        if (list != nullptr) remove(list);
        if (count != 100) {
            std::fprintf(stderr, "the list holds %d objects, not 100\n", count);
            std::exit(1);
        }
    };

    // The closing is timed with the opening, because the window has to be gone before the next
    // round can open it from its icon again. The close is posted, so it is carried out only in the
    // wait that follows.
    ordano::bench::compare(
        "opening a compartment window of 100 items",
        [&] {
            check(m.open_at("Office archive", 0, 0), "opening Letters");
            const auto opened = m.driver().find_window("Letters [Section]");
            if (!opened) std::exit(1);
            PostMessage(*opened, WM_CLOSE, 0, 0);
            check(m.driver().wait_idle(), "closing Letters");
        },
        "its object list alone (CFCREATEOBJECTLIST and read out)", object_list_alone, 100, 0, 5);

    // The last timed round closed the window, so it is opened once more; this handle then serves
    // both the refresh and the repaint figures.
    check(m.open_at("Office archive", 0, 0), "opening Letters");
    const HWND letters_window = *m.driver().find_window("Letters [Section]");
    ordano::bench::compare(
        "Refresh of the window of 100 items",
        [&] {
            PostMessage(letters_window, WM_COMMAND, 1117, 0);
            check(m.driver().wait_idle(), "a refresh");
        },
        "its object list alone (CFCREATEOBJECTLIST and read out)", object_list_alone, 100, 0, 9);
    // Tested once after the timing: a refresh that lost items or put up a message would otherwise
    // pass as a quick one.
    if (m.items("Letters [Section]").size() != 100 || !m.message().empty()) {
        std::fprintf(stderr, "the refreshed window does not hold its 100 items\n");
        return 1;
    }

    check(m.open_at("KESTRAND DESKTOP", 2, 0), "opening the templates");
    const HWND sparse = *m.driver().find_window("Templates");
    // Invalidating only marks the whole client area, background included, as needing paint. The
    // painting itself is done during the wait, so both belong in the timed body.
    auto repaint = [&](HWND window) {
        InvalidateRect(window, nullptr, TRUE);
        check(m.driver().wait_idle(), "a repaint");
    };
    ordano::bench::compare("a full repaint of the window of 100 items", [&] { repaint(letters_window); },
                           "the same of a window of two items", [&] { repaint(sparse); }, 100, 0, 9);
    FreeLibrary(filing);
    return 0;
}
