// The resident DOS key passer (KESTDKEY), which takes the keys for a DOS
// program and types them into it, as its callers (the desktop, RUN) speak to
// it. It is reached through interrupt 16h: AH 15h checks for it (AL 0) or
// stores two bytes of key records (AL 1, CL and CH); AH 16h asks whether
// every key was delivered. Each check begins a new sequence of keys.
#pragma once

#include <cstddef>
#include <span>

#include "winsys/dos/crt/crt_interrupts.h"
#include "winsys/windows.h"

namespace ordano::platform {

inline constexpr WORD kKeyPasserOutOfMemory = 307;
inline constexpr WORD kKeyPasserNotStarted = 430;

namespace key_passer_protocol {

inline constexpr int kKeyboardInterrupt = 0x16;
inline constexpr BYTE kPasserCall = 0x15;
inline constexpr BYTE kEmptyCheck = 0x16;
inline constexpr BYTE kCheck = 0, kStore = 1;
inline constexpr BYTE kAnswer = 0x43;
inline constexpr WORD kPresent = 0x4330;
inline constexpr WORD kOutOfMemory = 0x4331;

inline WORD meaning(WORD ax) {
    if (ax == kPresent) return 0;
    return ax == kOutOfMemory ? kKeyPasserOutOfMemory : kKeyPasserNotStarted;
}

inline WORD passer_call(BYTE function, BYTE cl = 0, BYTE ch = 0) {
    winsys::crt::REGS registers{};
    registers.h.ah = kPasserCall;
    registers.h.al = function;
    registers.h.cl = cl;
    registers.h.ch = ch;
    return static_cast<WORD>(winsys::crt::int86(kKeyboardInterrupt, &registers, &registers));
}

} // namespace key_passer_protocol

// 0 when the passer is resident; 307 when it is out of memory, 430 when it
// was not started.
inline WORD key_passer_presence() {
    return key_passer_protocol::meaning(key_passer_protocol::passer_call(key_passer_protocol::kCheck));
}

// Stores the records two bytes at a time after a check (which begins the
// sequence of this program's keys); 0, or the message id as above.
inline WORD store_keys_with_passer(std::span<const BYTE> records) {
    using namespace key_passer_protocol;
    if (const WORD refused = key_passer_presence()) return refused;
    for (std::size_t i = 0; i < records.size(); i += 2) {
        const BYTE second = i + 1 < records.size() ? records[i + 1] : 0;
        if (const WORD refused = meaning(passer_call(kStore, records[i], second))) return refused;
    }
    return 0;
}

// Whether the passer has typed every key it holds.
inline bool key_passer_delivered() {
    using namespace key_passer_protocol;
    winsys::crt::REGS registers{};
    registers.h.ah = kEmptyCheck;
    winsys::crt::int86(kKeyboardInterrupt, &registers, &registers);
    return registers.h.ah != kAnswer || registers.h.al == 0;
}

} // namespace ordano::platform
