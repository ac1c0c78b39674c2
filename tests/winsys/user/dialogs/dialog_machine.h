// A booted headless machine for the dialog manager's tests: a library
// module DLGTEST whose resources hold the test dialogs, the control and
// dialog classes, the driver to act as the user, and small programs run as
// tasks from lambdas (each with a DOS state of its own).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "winsys/display/headless_screen.h"
#include "winsys/dos/task_dos_state.h"
#include "winsys/driver/driver.h"
#include "winsys/kernel/modules/module_registry.h"
#include "winsys/machine/machine.h"
#include "winsys/user/controls/control_services.h"
#include "winsys/user/dialogs/dialog_manager.h"
#include "tests/winsys/user/dialogs/dialog_probe.h"

namespace winsys::user::dialogs::testing {

inline constexpr int kSample = 100;
inline constexpr int kPlain = 200;
inline constexpr int kBroken = 300;
inline constexpr int kFiles = 400;

inline constexpr int kName = 101;
inline constexpr int kCheck = 102;
inline constexpr int kRadioA = 103;
inline constexpr int kRadioB = 104;
inline constexpr int kList = 105;
inline constexpr int kCombo = 106;
inline constexpr int kScroll = 107;
inline constexpr int kApply = 108;
inline constexpr int kNumber = 109;

class DialogMachine {
  public:
    DialogMachine();
    ~DialogMachine();
    DialogMachine(const DialogMachine&) = delete;
    DialogMachine& operator=(const DialogMachine&) = delete;

    Machine& machine() { return *machine_; }
    driver::Driver& driver() { return *driver_; }
    HINSTANCE library() const { return library_; }
    std::filesystem::path host(const std::string& relative_to_drive_c) const;

    // Starts `body` as a task and runs until the machine is idle (the body
    // may still wait in a dialog then).
    void run(std::function<void()> body);
    void idle();

  private:
    ordano::testing::ScratchDir scratch_;
    modules::ModuleRegistry registry_;
    std::unique_ptr<Machine> machine_;
    std::unique_ptr<display::HeadlessScreen> screen_;
    std::unique_ptr<driver::Driver> driver_;
    std::vector<std::unique_ptr<dos::TaskDosState>> dos_states_;
    HINSTANCE library_ = 0;
};

// The dialog of the calling task's active window, found by caption.
HWND find_dialog(const char* caption);

} // namespace winsys::user::dialogs::testing
