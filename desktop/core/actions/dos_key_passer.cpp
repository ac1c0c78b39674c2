#include "desktop/core/actions/dos_key_passer.h"

namespace ordano::desktop {

namespace {

constexpr WORD kPresent = 0x4330;
constexpr WORD kOutOfMemory = 0x4331;
constexpr WORD kMsgOutOfMemory = 307;
constexpr WORD kMsgNotStarted = 430;

// Interrupt 16h as a DOS program issues it. The platform's DOS layer does
// not offer software interrupts to Windows programs yet: the passer reads as
// not resident, so a DOS program starts without its keys after message 430.
WORD interrupt_16h(BYTE function, WORD cx) {
    (void)function;
    (void)cx;
    return 0;
}

WORD meaning(WORD ax) {
    if (ax == kPresent) return 0;
    return ax == kOutOfMemory ? kMsgOutOfMemory : kMsgNotStarted;
}

} // namespace

WORD key_passer_presence() { return meaning(interrupt_16h(0x15, 0)); }

WORD store_keys_with_passer(std::span<const BYTE> records) {
    for (std::size_t i = 0; i < records.size(); i += 2) {
        const BYTE low = records[i];
        const BYTE high = i + 1 < records.size() ? records[i + 1] : 0;
        if (const WORD refused = meaning(interrupt_16h(0x15, static_cast<WORD>(low | (high << 8))))) return refused;
    }
    return 0;
}

bool key_passer_delivered() {
    const WORD ax = interrupt_16h(0x16, 0);
    return HIBYTE(ax) != 0x43 || LOBYTE(ax) == 0;
}

} // namespace ordano::desktop
