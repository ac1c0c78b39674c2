// The resident DOS key passer (KESTDKEY), which takes the keys for a DOS
// program and types them into it. It is reached through interrupt 16h: AH
// 15h checks for it (CX 0) or stores two bytes of key records (CL, CH); AH
// 16h asks whether every key was delivered. The passer tells the check
// (AL 0) from a store (AL 1), and each check begins a new sequence of keys.
#pragma once

#include <span>

#include "winsys/windows.h"

namespace ordano::desktop {

// 0 when the passer is resident; 307 when it is out of memory, 430 when it
// was not started.
WORD key_passer_presence();
// Stores the records two bytes at a time; 0, or the message id as above.
WORD store_keys_with_passer(std::span<const BYTE> records);
// Whether the passer has typed every key it holds.
bool key_passer_delivered();

} // namespace ordano::desktop
