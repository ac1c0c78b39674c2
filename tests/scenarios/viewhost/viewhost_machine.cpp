/*
 * Wraps a scenario machine with the system installed and turns its window list, message box and
 * drive folder into short answers for tests. Files go straight to the host folder behind drive C,
 * while starts and drags go through the driver. Most questions about the viewer begin with
 * viewers(), whose first entry stands for the viewer on top.
 */
#include "tests/scenarios/viewhost/viewhost_machine.h"

#include "host/system_installation.h"
#include "host/system_modules.h"
#include "tests/support/scratch_dir.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ordano::scenarios {

ViewhostMachine::ViewhostMachine()
    : m_({.stubs_folder = ORDANO_STUBS,
          .additions = {ordano::host::system_installation()},
          .add_programs = [](winsys::modules::ModuleRegistry& registry, ordano::testing::Journal&) {
              ordano::host::add_system_modules(registry);
          }}) {}

// The name is relative to drive C with forward slashes: "DOCS/A.TXT" is C:\DOCS\A.TXT. A leading
// slash would make the path absolute and drop the machine's folder.
void ViewhostMachine::write_file(std::string_view dos_name, std::string_view contents) {
    const auto file = m_.folder() / "drive_c" / std::string(dos_name);
    std::filesystem::create_directories(file.parent_path());
    ordano::testing::write_host_file(file, std::string(contents));
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ViewhostMachine::read_file(std::string_view dos_name) const {
    std::ifstream in(m_.folder() / "drive_c" / std::string(dos_name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ViewhostMachine::remove_file(std::string_view dos_name) {
    std::filesystem::remove(m_.folder() / "drive_c" / std::string(dos_name));
}

bool ViewhostMachine::start(std::string_view arguments) {
    return driver().start("C:\\ORDANO\\VIEWHOST.EXE " + std::string(arguments)).ok();
}

std::vector<winsys::driver::WindowInfo> ViewhostMachine::viewers() const {
    std::vector<winsys::driver::WindowInfo> out;
    for (const auto& w : m_.driver().windows())
        if (w.depth == 0 && w.class_name == "OrdViewer") out.push_back(w);
    return out;
}

// Relies on the list giving each top-level window before its children: a depth 0 entry decides
// whether the static children after it count.
std::string ViewhostMachine::status(std::string_view title) const {
    bool inside = false;
    for (const auto& w : m_.driver().windows()) {
        if (w.depth == 0)
            inside = w.class_name == "OrdViewer" && (title.empty() || w.title == title);
        else if (inside && w.depth == 1 && w.class_name == "static")
            return w.title;
    }
    return "(no viewer)";
}

int ViewhostMachine::viewhost_windows() const {
    int n = 0;
    for (const auto& w : m_.driver().windows())
        if (w.task_name == "VIEWHOST") ++n;
    return n;
}

// A default state comes back both without a viewer and for a window without that bar.
winsys::user::ScrollState ViewhostMachine::scroll(int bar) {
    const auto all = viewers();
    if (all.empty()) return {};
    const winsys::user::ScrollState* state =
        m_.machine().windows().scroll_state(all.front().handle, bar);
    return state != nullptr ? *state : winsys::user::ScrollState{};
}

// The thumb must be at the start of its range, since the press lands 8 pixels past the first
// arrow: for the vertical bar at top + 66.
bool ViewhostMachine::drag_thumb_to_end(int bar) {
    const auto all = viewers();
    if (all.empty()) return false;
    const RECT r = all.front().rect;
    // Frame 4, caption 20, menu 18, arrows and bars 16: the thumb sits just past the first arrow.
    if (bar == SB_VERT) {
        const int x = r.right - 4 - 8;
        return driver().drag(x, r.top + 4 + 20 + 18 + 16 + 8, x, r.bottom - 5).ok();
    }
    const int y = r.bottom - 4 - 8;
    return driver().drag(r.left + 4 + 16 + 8, y, r.right - 5, y).ok();
}

std::string ViewhostMachine::box_text() const {
    const auto box = m_.driver().message();
    return box ? box->text : std::string{};
}

std::string ViewhostMachine::box_caption() const {
    const auto box = m_.driver().message();
    return box ? box->caption : std::string{};
}

std::string numbered_lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

} // namespace ordano::scenarios
