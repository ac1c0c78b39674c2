// The machine's software interrupts: the resident programs AUTOEXEC.BAT
// started, newest first, then the BIOS keyboard of the DOS boxes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "winsys/dos/crt/crt_interrupts.h"

namespace winsys::dos {

class InterruptChain {
  public:
    using BiosHandler = std::function<bool(crt::REGS&)>;

    void add_resident(std::unique_ptr<crt::ResidentProgram> program);
    // Interrupt 16h below the resident programs; none without DOS boxes.
    void set_bios_keyboard(BiosHandler handler) { bios_keyboard_ = std::move(handler); }

    // Leaves the registers as they are when no one takes the call.
    void call(int number, crt::REGS& registers) const;
    void timer_tick() const;
    void keyboard_owner_ended() const;
    bool has_resident() const { return !residents_.empty(); }

  private:
    std::vector<std::unique_ptr<crt::ResidentProgram>> residents_; // in start order
    BiosHandler bios_keyboard_;
};

} // namespace winsys::dos
