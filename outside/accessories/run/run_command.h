// What the Run button does: check, expand, start and hand over the keys, as
// the desktop's program launcher will; and taking the started program's
// window once it is active.
#pragma once

#include "outside/accessories/run/run_state.h"

namespace ordano::outside::run {

void run_command(RunState& s);
// The window that took the activation from RUN while a start waits for it.
void adopt_window(RunState& s, HWND window);
// The status line: "NOTEPAD.EXE running".
void show_status(const RunState& s, const std::string& name, const char* what);
// A message of the system's message table in a box over RUN.
void show_message(const RunState& s, WORD id);

} // namespace ordano::outside::run
