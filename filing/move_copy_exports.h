// The exported functions that change an object's place or name.
#pragma once

#include "filing/kestfil.h"

// Moves ('m'), copies ('c') or makes the backup copy on opening ('o').
// Location and archive 0 in the destination: the recorded old place.
BOOL CFMOVECOPY(LPOBJECTREFERENCE source, LPOBJECTREFERENCE destination, WORD mode, INT name_check,
                LPCSTR description);
// A move within the object's place under the first 24 characters of `new_name`.
BOOL CFCHANGEUSERNAME(LPOBJECTREFERENCE reference, LPCSTR new_name, INT name_check);
