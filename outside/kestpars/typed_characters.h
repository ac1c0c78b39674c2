// Which key of the US keyboard types a character: its set-1 scan code, the
// first byte of a key record. A character no key types (accented letters,
// the upper half of the code pages) gets kNoKey, never 0: a record whose
// first byte is 0 is a pause.
#pragma once

#include "winsys/win16_types.h"

namespace ordano::outside::kestpars {

constexpr BYTE kNoKey = 0xFF;

BYTE scan_code_of(char c);

} // namespace ordano::outside::kestpars
