// The state of RUN: its dialog, what it binds, the programs it started and
// follows, and the start whose window it waits for.
#pragma once

#include <string>
#include <vector>

#include "outside/accessories/run/run_libraries.h"
#include "winsys/kernel/modules/module_definition.h"
#include "winsys/windows.h"

namespace ordano::outside::run {

struct TrackedProgram {
    WORD item = 0;
    HWND window = 0;
    std::string name; // "NOTEPAD.EXE"
    bool minimized = false;
    WORD session = 0; // in OS/2 mode
};

// A program started on Windows whose window has not yet taken the activation.
struct PendingStart {
    bool waiting = false;
    HINSTANCE instance = 0; // what WinExec gave: only a window of it is taken
    WORD item = 0;
    std::string name;
    std::string program; // as the command names it
    char type = 'W';
    std::vector<BYTE> keys;
    WORD delay_seconds = 0;
    WORD slow = 0;
};

struct RunState final : winsys::modules::ModuleState {
    HINSTANCE instance = 0;
    HWND dialog = 0;
    bool os2_mode = false;
    RunLibraries libraries;
    std::vector<TrackedProgram> tracked;
    WORD next_item = 1;
    PendingStart pending;
    bool showing_syntax = false; // F1 again while the summary is up does not stack a second
};

RunState& run_state();

} // namespace ordano::outside::run
