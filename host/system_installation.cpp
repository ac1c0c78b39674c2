#include "host/system_installation.h"

namespace ordano::host {

winsys::MachineAddition system_installation() {
    return {.folder = "ORDANO", .stub_set = "system", .win_ini = "[ORDANO]\r\nDirectory=c:\\ordano\r\n"};
}

std::vector<std::string> resident_programs() { return {"KESTDKEY"}; }

} // namespace ordano::host
