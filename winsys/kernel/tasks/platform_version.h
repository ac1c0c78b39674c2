// The versions the platform reports: Windows 3.10 in enhanced mode on DOS 5.0.
#pragma once

#include "winsys/win16_types.h"

namespace winsys::kernel {

constexpr BYTE kWindowsMajorVersion = 3;
constexpr BYTE kWindowsMinorVersion = 10;
constexpr BYTE kDosMajorVersion = 5;
constexpr BYTE kDosMinorVersion = 0;

// GetVersion: low word Windows (major in the low byte), high word DOS (major
// in the high byte).
constexpr DWORD kPlatformVersion =
    static_cast<DWORD>(MAKEWORD(kWindowsMajorVersion, kWindowsMinorVersion)) |
    (static_cast<DWORD>(MAKEWORD(kDosMinorVersion, kDosMajorVersion)) << 16);

// GetWinFlags outside OS/2 mode: a 386 with a coprocessor in enhanced mode.
constexpr DWORD kPlatformWinFlags = WF_PMODE | WF_ENHANCED | WF_CPU386 | WF_80x87;

} // namespace winsys::kernel
