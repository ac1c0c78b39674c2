// NOTEPAD.EXE: a small text editor. A multi-line edit filling the window;
// File New, Open, Save, Save As and Exit, Edit Cut, Copy, Paste, Delete and
// Select All, Search Find and Find Next; the file named on the command line
// opened at start.
#pragma once

#include "winsys/kernel/modules/module_definition.h"

namespace ordano::outside::notepad {

winsys::modules::ModuleDefinition notepad_definition();

} // namespace ordano::outside::notepad
