// A headless machine on the virtual clock with every module of the system in
// C:\ORDANO (RESVIEW.EXE among them) and DESKSPY, a stand-in for the
// desktop's main window that writes each help topic it is told into the
// journal ("help 2049"). Driven by the scripted driver.
#pragma once

#include <memory>
#include <string>

#include "tests/support/scenario_machine.h"

namespace ordano::scenarios::resview {

using ordano::testing::ScriptRun;

class ResviewMachine {
  public:
    ResviewMachine();

    ordano::testing::ScenarioMachine& scenario() { return *scenario_; }
    winsys::driver::Driver& driver() { return scenario_->driver(); }
    ordano::testing::Journal& journal() { return scenario_->journal(); }
    ScriptRun run(const std::string& script) { return scenario_->run(script); }
    // The text of the open message box, "" when none is open.
    std::string box_text();

  private:
    std::unique_ptr<ordano::testing::ScenarioMachine> scenario_;
};

// "start C:\ORDANO\RESVIEW.EXE " and the arguments.
std::string resview(const std::string& arguments);

} // namespace ordano::scenarios::resview
