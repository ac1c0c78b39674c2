// A headless machine with the system installed in C:\ORDANO (RUN, the
// command parser with its key table, the hook library, the configuration
// and language libraries) and NOTEPAD in C:\WINDOWS, driven as a person
// would, with what a person sees of RUN.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/scenario_machine.h"

namespace ordano::scenarios {

class RunMachine {
  public:
    // `os2`: the machine runs the Windows libraries for OS/2.
    explicit RunMachine(bool os2 = false);

    ordano::testing::ScenarioMachine& machine() { return m_; }
    winsys::driver::Driver& driver() { return m_.driver(); }

    // RUN started and the command typed into its field, not yet run.
    void start_run();
    void type_command(std::string_view command);
    // The command field's text and the status line as shown.
    std::string command_text();
    std::string status();
    // Lets the machine's clock run until `done` holds, or `cap` ms have passed.
    bool run_until(const std::function<bool()>& done, std::uint32_t cap = 30000);

    void write_file(std::string_view name, std::string_view contents);
    std::optional<std::string> read_file(std::string_view name) const;
    std::string box_text() const;
    std::string box_caption() const;

  private:
    ordano::testing::ScenarioMachine m_;
};

} // namespace ordano::scenarios
