#include "outside/accessories/run/dos_key_passer.h"

#include "winsys/dos/crt/crt_interrupts.h"

namespace ordano::outside::run {

namespace {

using winsys::crt::REGS;

constexpr int kKeyboardInterrupt = 0x16;
constexpr BYTE kPasserCall = 0x15;
constexpr BYTE kCheck = 0, kStore = 1;
constexpr WORD kPresent = 0x4330, kFull = 0x4331;

WORD message_for(WORD answer) { return answer == kFull ? kKeyPasserOutOfMemory : kKeyPasserNotStarted; }

} // namespace

WORD pass_keys_to_dos_program(std::span<const BYTE> keys) {
    REGS registers{};
    registers.h.ah = kPasserCall;
    registers.h.al = kCheck;
    if (const WORD answer = static_cast<WORD>(winsys::crt::int86(kKeyboardInterrupt, &registers, &registers));
        answer != kPresent)
        return message_for(answer);
    for (std::size_t i = 0; i < keys.size(); i += 2) {
        registers = REGS{};
        registers.h.ah = kPasserCall;
        registers.h.al = kStore;
        registers.h.cl = keys[i];
        registers.h.ch = i + 1 < keys.size() ? keys[i + 1] : 0;
        if (const WORD answer = static_cast<WORD>(winsys::crt::int86(kKeyboardInterrupt, &registers, &registers));
            answer != kPresent)
            return message_for(answer);
    }
    return 0;
}

} // namespace ordano::outside::run
