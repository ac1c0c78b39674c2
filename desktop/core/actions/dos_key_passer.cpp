/*
 * Talks to a resident key passer through the keyboard interrupt: checks for it, hands it key
 * records in pairs and asks whether they were delivered. Answers in AX become 0 or a message id,
 * and storing ends at the first refusal.
 */
#include "desktop/core/actions/dos_key_passer.h"

#include "winsys/dos/crt/crt_interrupts.h"

namespace ordano::desktop {

namespace {

using winsys::crt::REGS;

constexpr int kKeyboardInterrupt = 0x16;
constexpr BYTE kPasserCall = 0x15;
constexpr BYTE kEmptyCheck = 0x16;
constexpr BYTE kCheck = 0, kStore = 1;
constexpr BYTE kAnswer = 0x43;
constexpr WORD kPresent = 0x4330;
constexpr WORD kOutOfMemory = 0x4331;
constexpr WORD kMsgOutOfMemory = 307;
constexpr WORD kMsgNotStarted = 430;

WORD meaning(WORD ax) {
    if (ax == kPresent) return 0;
    return ax == kOutOfMemory ? kMsgOutOfMemory : kMsgNotStarted;
}

WORD passer_call(BYTE function, BYTE cl = 0, BYTE ch = 0) {
    REGS registers{};
    registers.h.ah = kPasserCall;
    registers.h.al = function;
    registers.h.cl = cl;
    registers.h.ch = ch;
    return static_cast<WORD>(winsys::crt::int86(kKeyboardInterrupt, &registers, &registers));
}

} // namespace

WORD key_passer_presence() { return meaning(passer_call(kCheck)); }

WORD store_keys_with_passer(std::span<const BYTE> records) {
    // The check begins the passer's sequence of this program's keys.
    if (const WORD refused = key_passer_presence()) return refused;
    // Two bytes go per call; with an odd count the last one is paired with 0, so five bytes take
    // three calls.
    for (std::size_t i = 0; i < records.size(); i += 2) {
        const BYTE second = i + 1 < records.size() ? records[i + 1] : 0;
        if (const WORD refused = meaning(passer_call(kStore, records[i], second))) return refused;
    }
    return 0;
}

bool key_passer_delivered() {
    REGS registers{};
    registers.h.ah = kEmptyCheck;
    winsys::crt::int86(kKeyboardInterrupt, &registers, &registers);
    // An answer without 0x43 in AH, or with 0 in AL, counts as delivered.
    return registers.h.ah != kAnswer || registers.h.al == 0;
}

} // namespace ordano::desktop
