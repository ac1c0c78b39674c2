// A key record as the BIOS keyboard buffer holds a keystroke: scan code
// and character (0 for keys that have none, with the scan code of the
// extended key: Ctrl+End, F1, Alt+F).
#pragma once

#include <cstdint>

namespace ordano::outside::kestdkey {

struct BiosKeystroke {
    std::uint8_t scan_code = 0;
    std::uint8_t character = 0;
};

BiosKeystroke bios_keystroke(std::uint8_t scan_code, std::uint8_t key, std::uint8_t modifiers);

} // namespace ordano::outside::kestdkey
