// A fresh headless machine on the virtual clock, with CLOCK and the PROBE
// test program, driven by the scripted driver's C++ twin.
#pragma once

#include <memory>

#include "tests/scenarios/programs/probe_program.h"
#include "tests/support/scratch_dir.h"
#include "winsys/display/headless_screen.h"
#include "winsys/driver/driver.h"

namespace ordano::scenarios {

class ScenarioMachine {
  public:
    ScenarioMachine();
    ~ScenarioMachine();

    winsys::driver::Driver& driver() { return *driver_; }
    winsys::Machine& machine() { return *machine_; }
    Journal& journal() { return journal_; }
    // The journal lines starting with `prefix`.
    std::vector<std::string> lines(const std::string& prefix) const;
    HWND window(const char* name);
    RECT rect(HWND hwnd);

  private:
    ordano::testing::ScratchDir scratch_;
    Journal journal_;
    winsys::modules::ModuleRegistry registry_;
    std::unique_ptr<winsys::Machine> machine_;
    winsys::display::HeadlessScreen screen_;
    std::unique_ptr<winsys::driver::Driver> driver_;
};

} // namespace ordano::scenarios
