// A BIOS keystroke (scan code and character, as interrupt 16h stores it in
// the keyboard buffer) typed into the DOS box's terminal.
#pragma once

#include <cstdint>

#include "winsys/dosbox/terminal_screen.h"

namespace winsys::dosbox {

// False when the keystroke has no terminal form (a scan code of no key we know).
bool type_bios_keystroke(TerminalScreen& screen, std::uint8_t scan_code, std::uint8_t character);

} // namespace winsys::dosbox
