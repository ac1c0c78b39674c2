// Any bytes as machine.ini: parsed or refused with a line number, never a crash;
// what parses must write out and parse back to the same machine.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "winsys/machine/machine_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto config = winsys::parse_machine_ini(text, "fuzz.ini");
    if (!config) return 0;
    auto again = winsys::parse_machine_ini(winsys::format_machine_ini(*config), "again.ini");
    if (!again || !(*again == *config)) std::abort();
    return 0;
}
