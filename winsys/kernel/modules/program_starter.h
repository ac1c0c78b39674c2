// Who starts programs: the program launcher implements it and hands itself to
// the machine's module table, through which WinExec reaches it.
#pragma once

#include "winsys/win16_types.h"

#include <string_view>

namespace winsys::modules {

class ProgramStarter {
  public:
    virtual ~ProgramStarter() = default;
    // WinExec: an instance handle (>= 32) or the platform's failure code.
    virtual UINT start_program(std::string_view command_line, UINT show_command) = 0;

  protected:
    ProgramStarter() = default;
    ProgramStarter(const ProgramStarter&) = default;
    ProgramStarter& operator=(const ProgramStarter&) = default;
};

} // namespace winsys::modules
