// The platform's formatter behind wsprintf and wvsprintf, over any source of
// arguments (the C va_list, or a test's or fuzzer's list).
//
// Conversions: %s %c %d %i %u %x %X, the same with an "l" size (32 bits), and
// %%; flags "-" (left align), "0" (pad numbers with zeros), "#" (0x before
// nonzero hex); a width; a precision (most characters for %s, least digits for
// numbers). Without "l" a number is 16 bits, as the platform's int was: %u of
// -1 gives 65535. Anything else after a "%" is copied as it stands, taking no
// argument. A null %s argument prints nothing.
#pragma once

#include <cstddef>
#include <span>

namespace winsys::charset {

// The most the platform's formatter writes, the terminating NUL included.
constexpr std::size_t kFormatLimit = 1024;

class FormatArguments {
  public:
    virtual ~FormatArguments() = default;
    // One integer argument: every number, %c, and the 32-bit "l" forms (a LONG
    // is an int on this host).
    virtual int next_int() = 0;
    virtual const char* next_string() = 0;
};

// Formats into `out` (at most out.size() bytes with the NUL; nothing when it is
// empty) and returns the characters stored before the NUL.
int format_win16(std::span<char> out, const char* format, FormatArguments& args);

} // namespace winsys::charset
