// Key records: the keys a command asks to be played into a program, as the
// command parser writes them and the hook library, the OS/2 platform library
// and the DOS key passer read them. Three bytes a key: the set-1 scan code
// (never 0 for a key), the character or the virtual key, the modifiers. A
// first byte of 0 with kPauseUnitKey is a pause unit.
#pragma once

#include <cstddef>

#include "winsys/win16_types.h"

namespace ordano {

constexpr std::size_t kKeyRecordBytes = 3;

// Bits of the third byte.
constexpr BYTE kKeyShift = 1;
constexpr BYTE kKeyCtrl = 2;
constexpr BYTE kKeyAlt = 4;
constexpr BYTE kKeyVirtual = 8; // the second byte is a virtual key: no case handling

constexpr BYTE kPauseUnitKey = 255;

} // namespace ordano
