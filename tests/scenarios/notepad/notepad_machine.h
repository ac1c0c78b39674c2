// A fresh headless machine on the virtual clock with NOTEPAD.EXE in
// C:\WINDOWS, driven by the scripted driver's C++ twin, and what a person
// sees of Notepad on it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scenario_machine.h"

namespace ordano::scenarios {

class NotepadMachine {
  public:
    NotepadMachine();

    winsys::driver::Driver& driver() { return machine_.driver(); }
    winsys::Machine& machine() { return machine_.machine(); }
    // The host file behind a path on drive C ("NOTE.TXT", "DOCS\\MEMO.TXT").
    std::filesystem::path host_file(std::string_view dos_path) const;
    void write_file(std::string_view dos_path, std::string_view contents) const;
    std::optional<std::string> read_file(std::string_view dos_path) const;

    // The top-level window titled or of class `name`, 0 when there is none.
    HWND window(std::string_view name) const;
    // Notepad's title, and the text of its edit as shown.
    std::string title() const;
    std::string text() const;
    // The children of top-level `name` of class `class_name`, in creation order.
    std::vector<winsys::driver::WindowInfo> children(std::string_view name, std::string_view class_name) const;
    // The open message box's text; empty when none is open.
    std::string box_text() const;

  private:
    ordano::testing::ScenarioMachine machine_;
};

} // namespace ordano::scenarios
