// A dialog checked against the table of the controls its program addresses:
// each at its id, with its class, its style's type (BS_*, SS_*, CBS_*), the
// further style bits it needs, its text and whether it starts shown.
#pragma once

#include <cstddef>
#include <span>

#include "winsys/kernel/modules/module_definition.h"
#include "winsys/kernel/resources/dialog_template.h"
#include "winsys/kernel/resources/resource_table.h"

namespace ordano::testing {

enum class Start { any, shown, hidden };

struct ExpectedControl {
    int dialog;
    int id;
    const char* class_name;
    DWORD type;             // 0 for edits and lists
    const char* text;       // nullptr: set at run time, anything in the template
    DWORD style = 0;        // further bits that must be set
    Start start = Start::any;
};

// The type bits of a control's style, as the table gives them.
DWORD control_type(const winsys::resources::DialogControl& control);

// Checks `dialog` (template `id`) against the rows of `expected` for it;
// with `exhaustive`, a control that no row names is a fault too.
void expect_controls(const winsys::resources::DialogTemplate& dialog, int id,
                     std::span<const ExpectedControl> expected, bool exhaustive);

// A module's compiled resources (a failed load is a failed test).
winsys::resources::ResourceTable resources_of(const winsys::modules::ModuleDefinition& module);

} // namespace ordano::testing
