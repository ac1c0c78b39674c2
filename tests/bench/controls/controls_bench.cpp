// Figures for the controls: filling a sorted list box with 5,000 strings
// (sent by the program, with and without redraw) beside a sorted insert into
// a vector, and typing 10,000 characters into a multi-line edit through the
// input queue, as a person, beside appending them to a string.
#include "tests/winsys/user/controls/control_machine.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/bench/support/bench_timing.h"

using winsys::user::controls::testing::child;
using winsys::user::controls::testing::ControlMachine;

namespace {

constexpr int kStrings = 5000;
constexpr int kTyped = 10000;

// Names in no order, so that the sorted insert has work to do.
std::string name(int i) {
    const unsigned k = static_cast<unsigned>(i) * 2654435761u;
    return "File " + std::to_string(k % 100000) + " " + std::to_string(i);
}

double fill_list(bool redraw_off) {
    ControlMachine m;
    m.start([](HWND p) { child(p, "listbox", "", LBS_STANDARD, 10, 10, 200, 300, 1); });
    HWND list = m.control(1);
    const double ms = ordano::bench::ms_of([&] {
        if (redraw_off) m.send(list, WM_SETREDRAW, FALSE);
        for (int i = 0; i < kStrings; ++i) {
            const std::string text = name(i);
            m.send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        if (redraw_off) m.send(list, WM_SETREDRAW, TRUE);
        m.run();
    });
    if (m.send(list, LB_GETCOUNT) != kStrings) std::printf("list box holds %d items\n", int(m.send(list, LB_GETCOUNT)));
    return ms;
}

double sorted_vector() {
    return ordano::bench::ms_of([] {
        std::vector<std::string> sorted;
        for (int i = 0; i < kStrings; ++i) {
            std::string text = name(i);
            sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), text), std::move(text));
        }
        ordano::bench::keep(sorted.size());
    });
}

// A line break every 60 characters.
char typed_char(int i) {
    static const std::string words = "the quick brown fox jumps over the lazy dog ";
    return i % 60 == 59 ? '\n' : words[static_cast<std::size_t>(i) % words.size()];
}

double type_into_edit() {
    ControlMachine m;
    m.start([](HWND p) {
        child(p, "edit", "", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER, 10, 10, 400, 300, 1);
    });
    HWND edit = m.control(1);
    m.click(edit, 5, 5);
    const double ms = ordano::bench::ms_of([&] {
        std::string chunk;
        for (int typed = 0; typed < kTyped;) {
            chunk.clear();
            // In chunks the input queue holds.
            for (int i = 0; i < 50 && typed < kTyped; ++i, ++typed) chunk += typed_char(typed);
            m.type(chunk);
        }
    });
    if (m.send(edit, EM_GETLINECOUNT) < kTyped / 60) std::printf("the edit holds too few lines\n");
    return ms;
}

// What an edit keeps at least: the text, and where each line starts.
double plain_text() {
    return ordano::bench::ms_of([] {
        std::string text;
        std::vector<std::size_t> line_starts{0};
        for (int typed = 0; typed < kTyped; ++typed) {
            const char c = typed_char(typed);
            if (c == '\n') {
                text += "\r\n";
                line_starts.push_back(text.size());
            } else {
                text += c;
            }
        }
        ordano::bench::keep(line_starts.size());
    });
}

} // namespace

int main() {
    using ordano::bench::best_measured;
    const double vector_ms = best_measured(sorted_vector);
    ordano::bench::report({"list box, 5,000 sorted strings", best_measured([] { return fill_list(false); })},
                          {"sorted insert into a vector", vector_ms}, kStrings);
    ordano::bench::report({"list box, 5,000 sorted strings with redraw off", best_measured([] { return fill_list(true); })},
                          {"sorted insert into a vector", vector_ms}, kStrings);
    ordano::bench::report({"multi-line edit, 10,000 characters typed", best_measured(type_into_edit)},
                          {"the same appended to a string", best_measured(plain_text)}, kTyped);
    return 0;
}
