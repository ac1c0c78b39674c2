/*
 * Supplies the fixed data that describes the system to a machine: folder, stub set, WIN.INI text
 * and resident programs.
 */
#include "host/system_installation.h"

#include "outside/kestdkey/key_passer.h"

namespace ordano::host {

winsys::MachineAddition system_installation() {
    return {.folder = "ORDANO", .stub_set = "system", .win_ini = "[ORDANO]\r\nDirectory=c:\\ordano\r\n"};
}

std::vector<winsys::crt::ResidentProgramDefinition> resident_programs() {
    return {outside::kestdkey::key_passer_definition()};
}

} // namespace ordano::host
