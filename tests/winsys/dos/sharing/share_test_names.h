// Readable names of sharing combos for test messages.
#pragma once

#include <ostream>
#include <string>

#include "winsys/dos/sharing/share_rules.h"

namespace ordano::testing {

inline std::string describe(winsys::dos::ShareCombo combo) {
    static constexpr const char* kModes[] = {"compat", "deny-all", "deny-write", "deny-read", "deny-none"};
    static constexpr const char* kAccess[] = {"read", "write", "read/write"};
    return std::string(kAccess[static_cast<int>(combo.access)]) + " " + kModes[static_cast<int>(combo.mode)];
}

} // namespace ordano::testing

namespace winsys::dos {
// Lets test failures show DOS errors as numbers.
inline void PrintTo(DosError error, std::ostream* out) { *out << "DOS error " << static_cast<int>(error); }
} // namespace winsys::dos
