// A fresh headless machine on the virtual clock with the UI test programs
// (SAMPLE, MENUAPP, BOXES) on drive C, driven by the scripted driver: script
// text runs through the same runner as `win --script`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/scenarios/ui/programs/ui_programs.h"
#include "tests/support/scratch_dir.h"
#include "winsys/display/headless_screen.h"
#include "winsys/driver/driver.h"

namespace ordano::scenarios::ui {

struct ScriptRun {
    int status = -1;
    std::string output;
};

class UiMachine {
  public:
    UiMachine();
    ~UiMachine();
    UiMachine(const UiMachine&) = delete;
    UiMachine& operator=(const UiMachine&) = delete;

    winsys::driver::Driver& driver() { return *driver_; }
    winsys::Machine& machine() { return *machine_; }
    const Journal& journal() const { return journal_; }
    void clear_journal() { journal_.clear(); }

    // Parses and runs the script lines (a parse error is a failed test).
    ScriptRun run(const std::string& script);
    // The screen rectangle of the control `id` of the top-level window `window`.
    RECT control_rect(const char* window, int id);
    HWND control(const char* window, int id);

  private:
    ordano::testing::ScratchDir scratch_;
    Journal journal_;
    winsys::modules::ModuleRegistry registry_;
    std::unique_ptr<winsys::Machine> machine_;
    winsys::display::HeadlessScreen screen_;
    std::unique_ptr<winsys::driver::Driver> driver_;
};

} // namespace ordano::scenarios::ui
