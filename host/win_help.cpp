/*
 * Builds the help text of win as plain data: usage lines, a description, then titled sections of
 * terms with their explanations. The same text serves two outputs, since main prints it whole for
 * --help and only its beginning, up to the first blank line, after a wrong command line.
 */
#include "host/win_help.h"

namespace ordano::host {

// Nothing here is derived from the code it describes. The default folder repeats kDataFolderName,
// and the status table repeats what win_main.cpp returns, such as 2 for a refused command line, so
// a change there needs one here.
winsys::host::HelpText win_help() {
    // Designated initializers must follow the order in which HelpText declares its fields, so a
    // new entry cannot go just anywhere.
    return winsys::host::HelpText{
        .program = "win",
        .summary = "boot a machine, or make a new one",
        .usage = {"win [--machine DIR] [--headless] [--script FILE] [--verbose] [PROGRAM [ARGS]]",
                  "win --new-machine DIR [--with-system]", "win --help | --version"},
        .description =
            "Boots a machine: a folder holding machine.ini and one host folder per DOS drive, shown in a window "
            "of its screen size. The first program is PROGRAM (with its ARGS), else the WIN line of "
            "C:\\AUTOEXEC.BAT, else the shell of SYSTEM.INI [boot]. When it does not start, win says why and "
            "ends with status 1.\n\n"
            "Without a display (no DISPLAY or WAYLAND_DISPLAY), win stops at once: run it with --headless "
            "--script FILE, or under a virtual display (xvfb-run win ...).",
        .sections = {{"Options",
                      {{"--machine DIR", "the machine to boot (default: $XDG_DATA_HOME/ordano/machine, else "
                                         "~/.local/share/ordano/machine; made on first use)"},
                       {"--new-machine DIR", "make a fresh machine in DIR; an existing machine is left as it is"},
                       {"--with-system", "with --new-machine: install the system into C:\\ORDANO; on an existing machine, "
                                         "add the system to it (what it has stays; a second run changes nothing)"},
                       {"--headless", "no window: the screen lives in memory"},
                       {"--script FILE", "drive the machine from a script, then end the session; the status is "
                                         "the script's (0 when every expectation held)"},
                       {"--verbose", "print the boot summary: machine, drives, environment, directory of C:\\"},
                       {"--version", "the version of this build"},
                       {"--help", "this text"}}},
                     {"Exit status",
                      {{"0", "the session ended, or the machine was made"},
                       {"1", "the machine could not be made or booted, the first program did not start, there is "
                             "no display, or an expectation of the script failed"},
                       {"2", "the command line was wrong"}}}},
    };
}

} // namespace ordano::host
