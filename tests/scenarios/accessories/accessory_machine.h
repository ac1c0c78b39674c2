// A fresh headless machine on the virtual clock with the accessories of
// C:\WINDOWS that the desktop starts (PRINTMAN, CONTROL) and the INIPROBE
// test program, driven by the scripted driver's C++ twin.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/scenarios/accessories/ini_probe_program.h"
#include "tests/support/scratch_dir.h"
#include "winsys/display/headless_screen.h"
#include "winsys/driver/driver.h"

namespace ordano::scenarios {

class AccessoryMachine {
  public:
    // `win_ini_extra` is added to the fresh WIN.INI before the boot.
    explicit AccessoryMachine(const std::string& win_ini_extra = {});
    ~AccessoryMachine();
    AccessoryMachine(const AccessoryMachine&) = delete;
    AccessoryMachine& operator=(const AccessoryMachine&) = delete;

    winsys::driver::Driver& driver() { return *driver_; }
    winsys::Machine& machine() { return *machine_; }
    Journal& journal() { return journal_; }
    // WIN.INI's [section] key as the profile calls read it; "(missing)" when absent.
    std::string win_ini(const char* section, const char* key) const;
    std::filesystem::path win_ini_file() const;
    // The items of a top-level window's first menu popup, in order: the
    // text without '&' ("Exit"), "-" for a separator, with " [checked]"
    // and " [grayed]" after the text as they hold.
    std::vector<std::string> popup_items(const char* window) const;

  private:
    ordano::testing::ScratchDir scratch_;
    std::filesystem::path folder_;
    Journal journal_;
    winsys::modules::ModuleRegistry registry_;
    std::unique_ptr<winsys::Machine> machine_;
    winsys::display::HeadlessScreen screen_;
    std::unique_ptr<winsys::driver::Driver> driver_;
};

} // namespace ordano::scenarios
