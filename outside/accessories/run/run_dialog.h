// RUN's modeless dialog: the command field, Run, Close and the status line.
// It is the hook library's notification window, so it follows what it
// started and comes forward on F1 with a summary of the command syntax.
#pragma once

#include "winsys/windows.h"

namespace ordano::outside::run {

BOOL CALLBACK run_dialog_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace ordano::outside::run
