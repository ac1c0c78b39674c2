// A fresh headless machine on the virtual clock, booted with the programs a
// scenario needs and driven by the scripted driver (its C++ twin, or script
// text through the same runner as `win --script`). The programs write what
// they saw into the machine's journal.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "winsys/display/headless_screen.h"
#include "winsys/driver/driver.h"
#include "winsys/machine/machine_builder.h"

namespace ordano::testing {

using Journal = std::vector<std::string>;

// What scenarios differ in: the programs on the machine.
struct ScenarioOptions {
    // The build's module stubs (CLOCK, NOTEPAD ...) for C:\WINDOWS; empty: none.
    std::filesystem::path stubs_folder;
    // Sets of those stubs placed as an installation would (the system in C:\ORDANO).
    std::vector<winsys::MachineAddition> additions;
    // Replaces the new machine's machine.ini when not empty (drive C: is "drive_c").
    std::string machine_ini;
    // Test programs whose stub is written into C:\WINDOWS: module name and description.
    struct Stub {
        std::string module;
        std::string description;
    };
    std::vector<Stub> stubs;
    // Adds the compiled-in programs, each told the journal to write to.
    std::function<void(winsys::modules::ModuleRegistry&, Journal&)> add_programs;
    // C:\AUTOEXEC.BAT when not empty, and the resident programs its lines may start.
    std::string autoexec;
    std::vector<winsys::crt::ResidentProgramDefinition> resident_programs;
    // The screen the driver shows the machine on (it must outlive the
    // machine); null: a headless one of its own.
    winsys::display::Screen* screen = nullptr;
};

struct ScriptRun {
    int status = -1;
    std::string output;
};

class ScenarioMachine {
  public:
    explicit ScenarioMachine(const ScenarioOptions& options);
    ~ScenarioMachine();
    ScenarioMachine(const ScenarioMachine&) = delete;
    ScenarioMachine& operator=(const ScenarioMachine&) = delete;

    winsys::driver::Driver& driver() { return *driver_; }
    const winsys::driver::Driver& driver() const { return *driver_; }
    winsys::Machine& machine() { return *machine_; }
    // The machine's own folder on the host (drive C is drive_c/ in it).
    const std::filesystem::path& folder() const { return folder_; }

    Journal& journal() { return journal_; }
    void clear_journal() { journal_.clear(); }
    // The journal lines starting with `prefix`, in order.
    std::vector<std::string> lines(const std::string& prefix) const;

    // The top-level window of that title or class; 0 when none.
    HWND window(std::string_view name) const;
    RECT rect(HWND hwnd);
    // The control `id` of the top-level window `window`, and its screen rectangle.
    HWND control(const char* window, int id) const;
    RECT control_rect(const char* window, int id);

    // Parses and runs the script lines (a parse error is a failed test).
    ScriptRun run(const std::string& script);

  private:
    ScratchDir scratch_;
    std::filesystem::path folder_;
    Journal journal_;
    winsys::modules::ModuleRegistry registry_;
    std::unique_ptr<winsys::Machine> machine_;
    winsys::display::HeadlessScreen screen_;
    std::unique_ptr<winsys::driver::Driver> driver_;
};

} // namespace ordano::testing
