// The playback buffer: key records (3 bytes: scan code, character or
// virtual key, modifiers) turned into journal events as the platform plays
// them. One shared global block of 2000 events, of which 1984 are used:
// the most a record adds (three modifiers down, a key down and up, three
// up) always fits behind the last use.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "shared/key_records.h"
#include "winsys/base/context/result.h"
#include "winsys/windows.h"

namespace ordano::hooks {

constexpr std::size_t kBufferEvents = 2000;
constexpr std::size_t kUsableEvents = 1984;
constexpr BYTE kShiftScanCode = 0x2A;
constexpr BYTE kCtrlScanCode = 0x1D;

constexpr int kNoKeyEvents = -1;
constexpr int kTooManyEvents = 472;

// A pause event: message 0, paramL 0, paramH its units.
bool is_pause(const EVENTMSG& event);

// The events for `records` (a tail of fewer than 3 bytes is ignored);
// -1 when they hold no key event, 472 past 1984 events.
winsys::Result<std::vector<EVENTMSG>, int> build_events(std::span<const BYTE> records);

} // namespace ordano::hooks
