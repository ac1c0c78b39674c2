/*
 * Checks a parsed dialog against the rows that describe its controls, and loads a module's
 * resource table for the tests. The check first indexes the controls by id, then compares each row
 * meant for this dialog, and on request goes through the index again for ids that no row claimed.
 * Mismatches are recorded without stopping, so one run reports them together.
 */
#include "tests/resources/expected_controls.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "winsys/windows.h"

namespace ordano::testing {

using winsys::resources::DialogControl;

DWORD control_type(const DialogControl& control) {
    // The type sits in the low bits, two for a combo box and four for a button or static: a button
    // style of 0x50010001 gives 1, BS_DEFPUSHBUTTON.
    if (control.class_name == "combobox") return control.style & 0x03;
    if (control.class_name == "button" || control.class_name == "static") return control.style & 0x0F;
    return 0;
}

void expect_controls(const winsys::resources::DialogTemplate& dialog, int id,
                     std::span<const ExpectedControl> expected, bool exhaustive) {
    SCOPED_TRACE("dialog " + std::to_string(id));
    std::map<int, const DialogControl*> by_id;
    for (const DialogControl& c : dialog.controls) {
        if (c.id == 0xFFFF) continue; // -1: a label no program addresses, as often as the dialog likes
        // emplace keeps the first control of a repeated id, so the rows are compared with that
        // one.
        EXPECT_TRUE(by_id.emplace(c.id, &c).second) << "id " << c.id << " twice";
    }
    std::set<int> listed;
    for (const ExpectedControl& want : expected) {
        if (want.dialog != id) continue;
        listed.insert(want.id);
        SCOPED_TRACE("control " + std::to_string(want.id));
        auto found = by_id.find(want.id);
        if (found == by_id.end()) {
            ADD_FAILURE() << "missing";
            continue;
        }
        const DialogControl& c = *found->second;
        EXPECT_EQ(c.class_name, want.class_name);
        EXPECT_EQ(control_type(c), want.type);
        // Only the wanted bits are compared; further bits in the template pass, and a wanted style
        // of 0 matches any control.
        EXPECT_EQ(c.style & want.style, want.style);
        if (want.text) {
            EXPECT_EQ(c.text.name(), want.text);
        }
        if (want.start != Start::any) {
            EXPECT_EQ((c.style & WS_VISIBLE) != 0, want.start == Start::shown);
        }
    }
    if (!exhaustive) return;
    for (const auto& [control, _] : by_id) EXPECT_TRUE(listed.contains(control)) << "control " << control << " is in no table";
}

winsys::resources::ResourceTable resources_of(const winsys::modules::ModuleDefinition& module) {
    auto table = winsys::resources::ResourceTable::load(module.resources);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; after a
    // failed load the caller goes on with an empty table.
    EXPECT_TRUE(table.ok());
    return table ? std::move(*table) : winsys::resources::ResourceTable();
}

} // namespace ordano::testing
