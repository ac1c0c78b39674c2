// The layout check of a dialog template, in the font the dialog manager gives
// it: every control inside the dialog, none overlapping another (group boxes,
// frames and icon places aside), every fixed text fitting its control on one
// line, and no mnemonic letter used twice. Needs the machine's GDI (a task
// context installed, as SystemMachine does).
#pragma once

#include <string>
#include <vector>

#include "winsys/kernel/resources/dialog_template.h"

namespace ordano::testing {

// One line per fault, naming the control by id; empty when the layout holds.
std::vector<std::string> dialog_layout_faults(const winsys::resources::DialogTemplate& dialog);

// The letter after the single "&" of a text (upper case), 0 when none.
char mnemonic_of(const std::string& text);

} // namespace ordano::testing
