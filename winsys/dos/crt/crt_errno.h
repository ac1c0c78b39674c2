// The C runtime's error values (errno, _doserrno) as that platform's runtime
// set them from the DOS error of a failed call.
#pragma once

#include <cstdint>

#include "winsys/dos/dos_types.h"

namespace winsys::crt {

// Spelled in lower case: the host's headers define the upper-case names as macros.
constexpr int e_noent = 2;
constexpr int e_badf = 9;
constexpr int e_nomem = 12;
constexpr int e_acces = 13;
constexpr int e_exist = 17;
constexpr int e_xdev = 18;
constexpr int e_inval = 22;
constexpr int e_mfile = 24;
constexpr int e_nospc = 28;
constexpr int e_range = 34;

// The errno a DOS error gives.
int errno_from_dos(dos::DosError error);

// The calling task's errno and _doserrno.
int errno_value();
std::uint16_t doserrno_value();

} // namespace winsys::crt
