// What `win --help` shows and win(1) says.
#pragma once

#include "winsys/host/help_text.h"

namespace ordano::host {

winsys::host::HelpText win_help();

} // namespace ordano::host
