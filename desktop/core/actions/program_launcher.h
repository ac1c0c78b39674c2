// The program launcher: every program the desktop starts (editors, services,
// the print manager, and those of other_starts.h) goes through it. It
// expands the command with KESTPARS, appends the files, starts the program
// on Windows or in OS/2 mode (or activates the one that runs) and hands the
// command's keys over.
#pragma once

#include <string>
#include <vector>

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

struct LaunchRequest {
    HWND window = 0;               // owns the messages; its directory is the working one
    std::string command;
    HWND running = 0;              // the running program's window to activate; 0 starts one
    std::string title;             // for messages
    int show = SW_SHOW;
    WORD file_count = 0;
    std::vector<std::string> files; // DOS names in the working directory
    char type = 'W';
    bool no_keys = false;
    std::string working_directory; // when empty, the window's
};

// 1 when started or activated; 0 after reporting why not (nothing is
// reported when the user cancelled a prompt).
int launch_program(DesktopState& s, const LaunchRequest& request);

// The beep and "Cannot run Application" box for a start that failed: the
// command's first word in quotes and the text of the message id (307 etc.).
void report_start_error(DesktopState& s, HWND window, const std::string& command, WORD text_id);

// A top-level window without a parent (on Windows a visible one), of no
// class of the system ("#32772", "#32768"), whose module file has the
// program's base name; 0 when none.
HWND program_window(const std::string& program_base, bool os2_mode);

// The item's start stamp (packed DOS date and time of now).
void stamp_start(HLOCAL item);

} // namespace ordano::desktop
