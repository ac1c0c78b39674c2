/*
 * Prepares a demo machine for program scenarios and reads back what they leave behind. Setup edits
 * files through the machine's host directories and printer entries through the profile calls, and
 * must come before the start, which StartedDesktop's constructor makes its last step. The other
 * helpers then act on the running desktop through its driver, or read headers and window texts for
 * the test to compare.
 */
#include "tests/desktop/program_scenarios.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/scratch_dir.h"
#include "winsys/windows.h"

namespace ordano::testing {

std::string header_value(DesktopMachine& m, const std::string& directory, const std::string& name,
                         const std::string& keyword) {
    for (const auto& entry : std::filesystem::directory_iterator(m.host(directory))) {
        if (entry.path().extension() != ".HDR") continue;
        const std::string text = read_host_file(entry.path());
        if (text.find("obj_name=" + name + ":") == std::string::npos) continue;
        const auto at = text.find(keyword + "=");
        // An absent keyword gives an empty string, while an absent object gives the "no header of"
        // text, so a failed comparison tells the two apart.
        if (at == std::string::npos) return {};
        const auto start = at + keyword.size() + 1;
        // The value ends at the next colon: "icon_id=41:" gives "41".
        return text.substr(start, text.find(':', start) - start);
    }
    return "no header of " + name;
}

void add_config_lines(DesktopMachine& m, const std::string& section, const std::string& lines) {
    // ORDOS2.INI in OS/2 mode.
    auto path = m.host("C:\\USERS\\DEMO") / "ORDOS2.INI";
    if (!std::filesystem::exists(path)) path = m.host("C:\\USERS\\DEMO\\ORDANO.INI");
    std::string text = read_host_file(path);
    const std::string header = "[" + section + "]\r\n";
    const auto at = text.find(header);
    // The lines go in ahead of the section's existing entries, so they must bring their own
    // "\r\n"; a section not found is appended at the end of the file.
    if (at == std::string::npos) text += header + lines;
    else text.insert(at + header.size(), lines);
    write_host_file(path, text);
}

void add_tools(DesktopMachine& m, const std::string& lines) { add_config_lines(m, "TOOLS", lines); }

void add_office_printer() {
    WriteProfileString("devices", "Office", "HPPCL,None,LPT1:,LPT2:");
    WriteProfileString("windows", "NullPort", "None");
    WriteProfileString("windows", "device", "Draft,EPSON9,LPT1:");
}

std::string default_printer() {
    char value[111] = {};
    GetProfileString("windows", "device", "", value, sizeof value);
    return value;
}

void install_key_table(DesktopMachine& m) {
    write_host_file(m.host("C:\\ORDANO") / "KESTPARS.KEY", read_host_file(ORDANO_KEY_TABLE));
}

StartedDesktop::StartedDesktop(const DesktopMachineOptions& options, const std::string& tools,
                               const std::function<void(DesktopMachine&)>& prepare)
    : DesktopMachine(options) {
    install_key_table(*this);
    if (!tools.empty()) add_tools(*this, tools);
    // Runs after the key table and tools are written, so it can still alter both before the
    // desktop starts.
    if (prepare) prepare(*this);
    const auto started = driver().start("C:\\ORDANO\\ORDANO.EXE");
    if (!started.ok()) throw std::runtime_error(started.error());
}

winsys::driver::Outcome drag_between(DesktopMachine& m, std::string_view from_window, POINT from,
                                     std::string_view to_window, POINT to) {
    auto& d = m.driver();
    if (auto done = d.mouse_down_in(from_window, from.x, from.y); !done.ok()) return done;
    // Six moves of one pixel: a press at x = 10 passes through 11 to 16 before the pointer jumps
    // to the target window.
    for (int n = 1; n <= 6; ++n)
        if (auto done = d.mouse_move_in(from_window, from.x + n, from.y); !done.ok()) return done;
    if (auto done = d.mouse_move_in(to_window, to.x, to.y); !done.ok()) return done;
    return d.mouse_up_in(to_window, to.x, to.y);
}

std::string active_title() {
    char title[81] = {};
    GetWindowText(GetActiveWindow(), title, sizeof title);
    return title;
}

std::string child_text_after_waiting(DesktopMachine& m, HWND window, const std::string& expected) {
    const auto text = [window] {
        char buffer[81] = {};
        GetWindowText(GetWindow(window, GW_CHILD), buffer, sizeof buffer);
        return std::string(buffer);
    };
    // At most 50 steps of 100 ms, none if the text already matches. The buffer holds 80
    // characters, so a longer `expected` never matches and uses up the whole wait.
    for (int waited = 0; waited < 5000 && text() != expected; waited += 100)
        if (!m.driver().advance(100).ok()) break;
    return text();
}

} // namespace ordano::testing
