// What the scenarios of programs started from the desktop share: a furnished
// machine with the command parser's key table and the desktop started, the
// user's tools, header values read from the store, and a drag as a hand makes it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "tests/desktop/desktop_machine.h"

namespace ordano::testing {

#define ASSERT_OK(outcome)                                \
    do {                                                  \
        const auto done = (outcome);                      \
        ASSERT_TRUE(done.ok()) << done.error();           \
    } while (false)

// The value of a header record ("keyword=value:") of the header naming the object.
std::string header_value(DesktopMachine& m, const std::string& directory, const std::string& name,
                         const std::string& keyword);

// Lines at the top of a section of the user's configuration file.
void add_config_lines(DesktopMachine& m, const std::string& section, const std::string& lines);
// Tools in the user's configuration file, at the top of its tools section.
void add_tools(DesktopMachine& m, const std::string& lines);

// WIN.INI's printers: "Office" (HPPCL on LPT1: or LPT2:, "None" the null
// port) beside the default "Draft" (EPSON9 on LPT1:).
void add_office_printer();
// WIN.INI [windows] device: the default printer.
std::string default_printer();

// The command parser's key table, as the installation has it beside KESTPARS.DLL.
void install_key_table(DesktopMachine& m);

// The desktop started on a furnished machine, the tools added and
// `prepare` run first.
struct StartedDesktop : DesktopMachine {
    explicit StartedDesktop(const DesktopMachineOptions& options = {}, const std::string& tools = "",
                            const std::function<void(DesktopMachine&)>& prepare = {});
};

// Pressed on one icon, moved past the drag threshold, released on the other
// (window client coordinates of the window named by title or class).
winsys::driver::Outcome drag_between(DesktopMachine& m, std::string_view from_window, POINT from,
                                     std::string_view to_window, POINT to);

// The text of the active window (its title).
std::string active_title();

// The text of a window's first child (NOTEPAD's edit), once the virtual clock
// has moved on until it is `expected` or 5 s have passed.
std::string child_text_after_waiting(DesktopMachine& m, HWND window, const std::string& expected);

} // namespace ordano::testing
