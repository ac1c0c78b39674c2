// A fresh headless machine on the virtual clock with the two test programs,
// PROBE and PEER, writing to one journal, driven by the scripted driver's
// C++ twin: for scenarios between two tasks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/scenarios/programs/peer_program.h"
#include "tests/scenarios/programs/probe_program.h"
#include "tests/support/scratch_dir.h"
#include "winsys/display/headless_screen.h"
#include "winsys/driver/driver.h"

namespace ordano::scenarios {

class PeerMachine {
  public:
    PeerMachine();
    ~PeerMachine();

    winsys::driver::Driver& driver() { return *driver_; }
    winsys::Machine& machine() { return *machine_; }
    Journal& journal() { return journal_; }
    // The journal lines starting with `prefix`, in order.
    std::vector<std::string> lines(const std::string& prefix) const;
    // The visible top-level window of that title or class; 0 when none.
    HWND window(const char* name);

  private:
    ordano::testing::ScratchDir scratch_;
    Journal journal_;
    winsys::modules::ModuleRegistry registry_;
    std::unique_ptr<winsys::Machine> machine_;
    winsys::display::HeadlessScreen screen_;
    std::unique_ptr<winsys::driver::Driver> driver_;
};

} // namespace ordano::scenarios
