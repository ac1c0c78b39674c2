// Who shows DOS programs: the DOS boxes implement it and hand themselves to
// the program launcher, which then starts each DOS program on a terminal of
// its own. Without one, DOS programs run with nothing on the screen.
#pragma once

#include <string>

#include "winsys/kernel/programs/pseudo_terminal.h"
#include "winsys/win16_types.h"

namespace winsys::programs {

class TerminalHost {
  public:
    virtual ~TerminalHost() = default;
    // Shows the DOS program `instance` (its process started on `terminal`)
    // in a window titled with the DOS file name; false when none can be had.
    virtual bool show(HINSTANCE instance, const std::string& file_name, PseudoTerminal terminal,
                      UINT show_command) = 0;

  protected:
    TerminalHost() = default;
    TerminalHost(const TerminalHost&) = default;
    TerminalHost& operator=(const TerminalHost&) = default;
};

} // namespace winsys::programs
