/*
 * Builds a scenario machine with NOTEPAD registered and looks at it from two sides: the host files
 * behind drive C, and the windows the driver lists. Writing and reading both go through host_file,
 * so they agree on where a DOS path lies. Window queries ask the driver anew at each call, so a
 * result kept across input can be out of date.
 */
#include "tests/scenarios/notepad/notepad_machine.h"

#include <algorithm>
#include <stdexcept>

#include "outside/accessories/notepad/notepad_module.h"

namespace ordano::scenarios {

NotepadMachine::NotepadMachine()
    : machine_({.stubs_folder = ORDANO_STUBS,
                .add_programs = [](winsys::modules::ModuleRegistry& registry, ordano::testing::Journal&) {
                    // A refused registration stops the construction here, before a test tries to
                    // start a program that is not there.
                    if (!registry.add(ordano::outside::notepad::notepad_definition()))
                        throw std::runtime_error("NOTEPAD refused");
                }}) {}

std::filesystem::path NotepadMachine::host_file(std::string_view dos_path) const {
    std::string relative(dos_path);
    // "DOCS\MEMO.TXT" becomes drive_c/DOCS/MEMO.TXT under the machine's folder. Neither a drive
    // letter nor a leading backslash is removed, and letter case is kept, so callers pass paths
    // relative to the root.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return machine_.folder() / "drive_c" / relative;
}

void NotepadMachine::write_file(std::string_view dos_path, std::string_view contents) const {
    const auto file = host_file(dos_path);
    std::filesystem::create_directories(file.parent_path());
    ordano::testing::write_host_file(file, std::string(contents));
}

std::optional<std::string> NotepadMachine::read_file(std::string_view dos_path) const {
    const auto file = host_file(dos_path);
    // Keeps a missing file (nullopt) apart from an empty one (an empty string).
    if (!std::filesystem::exists(file)) return std::nullopt;
    return ordano::testing::read_host_file(file);
}

HWND NotepadMachine::window(std::string_view name) const { return machine_.window(name); }

std::string NotepadMachine::title() const {
    for (const auto& w : machine_.driver().windows())
        if (w.depth == 0 && w.class_name == "Notepad") return w.title;
    return {};
}

std::string NotepadMachine::text() const {
    const auto edits = children("Notepad", "edit");
    return edits.empty() ? std::string{} : edits.front().title;
}

std::vector<winsys::driver::WindowInfo> NotepadMachine::children(std::string_view name,
                                                                 std::string_view class_name) const {
    const HWND parent = window(name);
    std::vector<winsys::driver::WindowInfo> out;
    bool inside = false;
    for (const auto& w : machine_.driver().windows()) {
        // Relies on the list giving each top-level window before its children: a depth of 0
        // switches `inside` on or off for the entries that follow. Deeper descendants are skipped.
        if (w.depth == 0) inside = w.handle == parent;
        else if (inside && w.depth == 1 && w.class_name == class_name) out.push_back(w);
    }
    return out;
}

std::string NotepadMachine::box_text() const {
    const auto box = machine_.driver().message();
    return box ? box->text : std::string{};
}

} // namespace ordano::scenarios
