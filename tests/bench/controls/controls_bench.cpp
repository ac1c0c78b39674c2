// Figures for the controls: filling a sorted list box with 5,000 strings
// (sent by the program, with and without redraw), and typing 10,000
// characters into a multi-line edit through the input queue, as a person.
#include "tests/winsys/user/controls/control_machine.h"

#include <chrono>
#include <cstdio>
#include <string>

using winsys::user::controls::testing::child;
using winsys::user::controls::testing::ControlMachine;

namespace {

double milliseconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Names in no order, so that the sorted insert has work to do.
std::string name(int i) {
    const unsigned k = static_cast<unsigned>(i) * 2654435761u;
    return "File " + std::to_string(k % 100000) + " " + std::to_string(i);
}

void fill_list(bool redraw_off) {
    ControlMachine m;
    m.start([](HWND p) { child(p, "listbox", "", LBS_STANDARD, 10, 10, 200, 300, 1); });
    HWND list = m.control(1);
    const auto start = std::chrono::steady_clock::now();
    if (redraw_off) m.send(list, WM_SETREDRAW, FALSE);
    for (int i = 0; i < 5000; ++i) {
        const std::string text = name(i);
        m.send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (redraw_off) m.send(list, WM_SETREDRAW, TRUE);
    m.run();
    const double ms = milliseconds_since(start);
    std::printf("list box, 5000 sorted strings%s: %.1f ms (%.1f us per string), %d items\n",
                redraw_off ? " with redraw off" : "", ms, ms * 1000.0 / 5000, static_cast<int>(m.send(list, LB_GETCOUNT)));
}

void type_into_edit() {
    ControlMachine m;
    m.start([](HWND p) {
        child(p, "edit", "", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER, 10, 10, 400, 300, 1);
    });
    HWND edit = m.control(1);
    m.click(edit, 5, 5);
    const std::string words = "the quick brown fox jumps over the lazy dog ";
    std::string chunk;
    int typed = 0;
    const auto start = std::chrono::steady_clock::now();
    while (typed < 10000) {
        chunk.clear();
        // A line break every 60 characters, in chunks the input queue holds.
        for (int i = 0; i < 50 && typed < 10000; ++i, ++typed)
            chunk += typed % 60 == 59 ? '\n' : words[static_cast<std::size_t>(typed) % words.size()];
        m.type(chunk);
    }
    const double ms = milliseconds_since(start);
    std::printf("multi-line edit, 10000 characters typed: %.1f ms (%.1f us per character), %d lines\n", ms,
                ms * 1000.0 / 10000, static_cast<int>(m.send(edit, EM_GETLINECOUNT)));
}

} // namespace

int main() {
    fill_list(false);
    fill_list(true);
    type_into_edit();
    return 0;
}
