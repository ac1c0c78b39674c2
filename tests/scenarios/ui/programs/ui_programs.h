// Test programs for the dialog, menu and message box scenarios. Each writes
// what the user achieved, as lines, into the journal the test gave it:
// - SAMPLE.EXE opens the sample dialog (one control of every kind) over its
//   main window "Sample App" and, on OK, writes the controls' values
//   ("values name=... check=..."), then "result N" with DialogBox's answer.
// - MENUAPP.EXE: a window "Menu App" with a File and an Edit menu and their
//   accelerators; writes "command ID" for each WM_COMMAND. File Exit ends it.
// - BOXES.EXE SET: one message box of the button set SET (ok, okcancel,
//   abortretryignore, yesnocancel, yesno, retrycancel) and "answer SET ID".
#pragma once

#include <string>
#include <vector>

#include "tests/support/scenario_machine.h"
#include "winsys/kernel/modules/module_registry.h"

namespace ordano::scenarios::ui {

using Journal = std::vector<std::string>;

using ordano::testing::ScenarioMachine;

// A machine with the three programs, their stubs in C:\WINDOWS.
ordano::testing::ScenarioOptions with_ui_programs();

// MENUAPP's commands.
inline constexpr int kNew = 100, kOpen = 101, kExit = 102, kCopy = 200;

} // namespace ordano::scenarios::ui
