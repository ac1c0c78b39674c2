// Keys for a DOS program go through the DOS key passer (KESTDKEY), reached
// through interrupt 16h: a check (AH 15h, AL 0), then the records two bytes
// at a time (AH 15h, AL 1, CL and CH), each answered 4330h while it takes them.
#pragma once

#include <span>

#include "winsys/windows.h"

namespace ordano::outside::run {

constexpr WORD kKeyPasserNotStarted = 430;
constexpr WORD kKeyPasserOutOfMemory = 307;

// Stores the key records with the passer; 0, or the message to show (430
// when it is not started, 307 when it is out of memory).
WORD pass_keys_to_dos_program(std::span<const BYTE> keys);

} // namespace ordano::outside::run
