// Keys for a DOS program go through the DOS key passer (KESTDKEY), which
// a DOS program reaches through interrupt 16h. The platform offers no
// interrupts yet: until it does, the passer counts as not started, and a
// DOS program is started without its keys after message 430.
#pragma once

#include <span>

#include "winsys/windows.h"

namespace ordano::outside::run {

constexpr WORD kKeyPasserNotStarted = 430;

// Stores the key records with the passer; 0, or the message to show (430
// when it is not started, 307 when it is out of memory).
WORD pass_keys_to_dos_program(std::span<const BYTE> keys);

} // namespace ordano::outside::run
