// ORDOS2 (or KIOS2) loaded on a machine in OS/2 mode, bound by ordinal as
// its callers bind it.
#pragma once

#include <string>

#include "platform/platform_functions.h"
#include "tests/support/system_machine.h"
#include "winsys/windows.h"

namespace ordano::testing {

// `drive_d`: the host folder of a second drive D:, when not empty.
inline std::string os2_machine_ini(const std::string& drive_d = {}) {
    std::string ini = "[machine]\nwindows = C:\\WINDOWS\nos2 = yes\nclock = real\n\n[drives]\nC = drive_c, fixed\n";
    if (!drive_d.empty()) ini += "D = " + drive_d + ", fixed\n";
    return ini;
}

struct Ordos2Library {
    explicit Ordos2Library(const char* file = "C:\\ORDANO\\ORDOS2.DLL") : library(LoadLibrary(file)) {}
    ~Ordos2Library() {
        if (library >= 32) FreeLibrary(library);
    }
    Ordos2Library(const Ordos2Library&) = delete;
    Ordos2Library& operator=(const Ordos2Library&) = delete;
    template <typename F>
    F at(platform::PlatformOrdinal ordinal) const {
        return reinterpret_cast<F>(GetProcAddress(library, MAKEINTRESOURCE(static_cast<WORD>(ordinal))));
    }
    HINSTANCE library;
};

} // namespace ordano::testing
