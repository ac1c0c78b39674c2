// The platform's character-set and string calls (ANSI set 1252, OEM set 850).
// Null string pointers read as empty text and null destinations are left alone.
#pragma once

#include <cstdarg>

#include "winsys/win16_types.h"

// Conversion between the sets; source and destination may be one buffer.
BOOL AnsiToOem(LPCSTR ansi, LPSTR oem);
BOOL OemToAnsi(LPCSTR oem, LPSTR ansi);
// The same over exactly `length` bytes (NULs included); 0 converts nothing.
void AnsiToOemBuff(LPCSTR ansi, LPSTR oem, UINT length);
void OemToAnsiBuff(LPCSTR oem, LPSTR ansi, UINT length);

// Case mapping in place, accented letters included. Given a pointer whose
// value fits in 16 bits (MAKEINTRESOURCE-style), the low byte is taken as a
// single character and the converted character comes back the same way.
LPSTR AnsiUpper(LPSTR text);
LPSTR AnsiLower(LPSTR text);
// In place over `length` bytes; returns `length`.
UINT AnsiUpperBuff(LPSTR text, UINT length);
UINT AnsiLowerBuff(LPSTR text, UINT length);

// Stepping through text; the set has one byte per character. AnsiNext stays
// on the terminating NUL, AnsiPrev on the start.
LPSTR AnsiNext(LPCSTR current);
LPSTR AnsiPrev(LPCSTR start, LPCSTR current);

BOOL IsCharAlpha(char c);
BOOL IsCharAlphaNumeric(char c);
BOOL IsCharUpper(char c);
BOOL IsCharLower(char c);

// Copies return `destination`. lstrcpyn stores at most length - 1 characters
// and always a NUL (nothing when length < 1). Overlapping text is allowed.
LPSTR lstrcpy(LPSTR destination, LPCSTR source);
LPSTR lstrcpyn(LPSTR destination, LPCSTR source, int length);
LPSTR lstrcat(LPSTR destination, LPCSTR source);
int lstrlen(LPCSTR text);

// The language order (see winsys/base/charset/collation.h): lstrcmpi ignores
// case, lstrcmp orders the same way with case as the last tie-break (small
// first) and is 0 only for identical text. Results are -1, 0 or 1.
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);

// The platform's formatter (winsys/base/charset/win16_format.h): writes at
// most 1024 bytes with the NUL and returns the characters before the NUL.
// Arguments are read as the platform's were, re-sized for this host:
//   %d %i %u %x %X %c  one `int`, of which the low 16 bits count (pass INT,
//                      WORD, UINT or int; values beyond 16 bits need "l");
//   %ld %li %lu %lx %lX  one `int` as well, NOT a `long`: LONG and DWORD are
//                      32-bit ints here, while `long` is 64-bit;
//   %s                 one `const char*`.
int wsprintf(LPSTR out, LPCSTR format, ...);
int wvsprintf(LPSTR out, LPCSTR format, va_list args);
