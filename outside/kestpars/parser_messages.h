// The message ids the command parser fails with (the system's message table
// holds their texts). 475 has no text and is never given.
#pragma once

#include "winsys/win16_types.h"

namespace ordano::outside::kestpars {

constexpr WORD kCommandTooLong = 470;  // the command or its expansion passes its buffer
constexpr WORD kSyntaxError = 471;     // a '$', '?', '{' or '}' out of place
constexpr WORD kTooManyKeys = 472;     // more than 1000 key records
constexpr WORD kUnknownKeyName = 473;  // a {Name} the key table does not hold
constexpr WORD kBadKeyValue = 474;     // a bad count, delay or combination of modifiers
constexpr WORD kPromptTooLong = 476;   // a ?prompt? of more than 64 characters
constexpr WORD kKeyTableEmpty = 477;
constexpr WORD kKeyTableMissing = 478;
constexpr WORD kKeyTableBadLine = 479;

} // namespace ordano::outside::kestpars
