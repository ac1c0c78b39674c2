#include "outside/accessories/run/dos_key_passer.h"

namespace ordano::outside::run {

// The presence check (AH 15h) needs int86, which the platform does not offer yet.
WORD pass_keys_to_dos_program(std::span<const BYTE>) { return kKeyPasserNotStarted; }

} // namespace ordano::outside::run
