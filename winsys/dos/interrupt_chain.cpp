#include "winsys/dos/interrupt_chain.h"

namespace winsys::dos {

namespace {
constexpr int kKeyboardInterrupt = 0x16;
}

void InterruptChain::add_resident(std::unique_ptr<crt::ResidentProgram> program) {
    if (program) residents_.push_back(std::move(program));
}

void InterruptChain::call(int number, crt::REGS& registers) const {
    // The program started last hooked the vector last, so it sees the call first.
    for (auto it = residents_.rbegin(); it != residents_.rend(); ++it)
        if ((*it)->interrupt(number, registers)) return;
    if (number == kKeyboardInterrupt && bios_keyboard_) bios_keyboard_(registers);
}

void InterruptChain::timer_tick() const {
    for (const auto& program : residents_) program->timer_tick();
}

void InterruptChain::keyboard_owner_ended() const {
    for (const auto& program : residents_) program->keyboard_owner_ended();
}

} // namespace winsys::dos
