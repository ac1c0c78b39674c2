// The layout check over every dialog of every module the system has, the
// accessories' too, each in its own font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/system_modules.h"
#include "tests/resources/dialog_layout.h"
#include "tests/resources/expected_controls.h"
#include "tests/support/system_machine.h"
#include "winsys/windows.h"

namespace {

namespace res = winsys::resources;

TEST(DialogLayout, EveryDialogOfEveryModuleFits) {
    ordano::testing::SystemMachine machine;
    int dialogs = 0;
    for (const auto* module : machine.registry().all()) {
        // A module without resource data is passed over, so it neither reaches the load check in
        // resources_of nor adds to the count.
        if (module->resources.empty()) continue;
        const res::ResourceTable table = ordano::testing::resources_of(*module);
        for (const auto& entry : table.entries()) {
            if (entry.type != res::ResourceName(res::type_id::dialog)) continue;
            const auto dialog = table.dialog(entry.name);
            // A dialog entry that does not parse ends the whole test here, because the lines below
            // dereference the result.
            ASSERT_TRUE(dialog.has_value());
            // Resources are named by number or by string; the key only tells them apart in a
            // failure message.
            const std::string key = entry.name.is_id() ? std::to_string(entry.name.id()) : entry.name.name();
            EXPECT_EQ(ordano::testing::dialog_layout_faults(*dialog), std::vector<std::string>{})
                << module->file_name << " dialog " << key;
            ++dialogs;
        }
    }
    // The floor keeps the test from passing on nothing: with an empty registry no check inside the
    // loops would run.
    EXPECT_GE(dialogs, 22);
}

} // namespace
