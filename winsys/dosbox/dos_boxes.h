// The machine's DOS boxes: the launcher starts each DOS program on a
// terminal and hands it here; the host's turns feed them; the BIOS keyboard
// (interrupt 16h AH 05h) stores keystrokes in the box started last, and the
// resident programs get their timer tick from it while it waits for keys.
#pragma once

#include <memory>
#include <vector>

#include "winsys/dos/crt/crt_interrupts.h"
#include "winsys/dosbox/dos_box.h"
#include "winsys/kernel/programs/terminal_host.h"
#include "winsys/user/window_system.h"

namespace winsys::kernel {
class Scheduler;
}
namespace winsys::programs {
class ProgramLauncher;
}
namespace winsys::dos {
class InterruptChain;
}

namespace winsys::dosbox {

// The passed keys' pace: the BIOS timer tick.
constexpr UINT kTickMilliseconds = 55;
// After a hang-up, the process group gets this long before it is killed.
constexpr UINT kHangUpGraceMilliseconds = 5000;

class DosBoxes final : public programs::TerminalHost, public user::HostSource {
  public:
    DosBoxes(user::WindowSystem& windows, programs::ProgramLauncher& launcher, dos::InterruptChain& interrupts);
    ~DosBoxes() override;
    DosBoxes(const DosBoxes&) = delete;
    DosBoxes& operator=(const DosBoxes&) = delete;

    bool show(HINSTANCE instance, const std::string& file_name, programs::PseudoTerminal terminal,
              UINT show_command) override;
    void take_host_input() override;
    bool settled() const override;

    // The box showing a DOS program's instance; null when there is none.
    const DosBox* find(HINSTANCE instance) const;
    const DosBox* find_window(HWND window) const;
    // The box keystrokes go to: the one started last that is still open.
    DosBox* keyboard_owner();

    user::WindowSystem& windows() { return windows_; }
    programs::ProgramLauncher& launcher() { return launcher_; }
    const programs::ProgramLauncher& launcher() const { return launcher_; }
    const dos::InterruptChain& interrupts() const { return interrupts_; }
    bool passes_keys() const; // a resident program wants the ticks

    // From a box's task.
    void tick(DosBox& box);
    void window_gone(DosBox& box);

  private:
    bool bios_keyboard(crt::REGS& registers);

    user::WindowSystem& windows_;
    programs::ProgramLauncher& launcher_;
    dos::InterruptChain& interrupts_;
    std::vector<std::unique_ptr<DosBox>> boxes_; // in start order
    std::vector<HTASK> tasks_;                   // each box's task, same order
};

} // namespace winsys::dosbox
