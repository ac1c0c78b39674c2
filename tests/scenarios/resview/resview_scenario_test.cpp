// RESVIEW over the system's modules, as a person reviewing them works it:
// every menu item and every accelerator gives its command, one button of
// every dialog of every module ends it, and what is missing is named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/system_modules.h"
#include "tests/scenarios/resview/resview_machine.h"
#include "winsys/kernel/resources/resource_table.h"

namespace ordano::scenarios::resview {
namespace {

namespace res = winsys::resources;

// The text the driver's `menu` names an item by: no "&", no key hint.
std::string as_shown(const std::string& text) {
    // Without a tab, find gives npos and substr keeps the whole text. For example "&Open\tCtrl+O"
    // is cut to "&Open" and comes out as "Open". Button texts of dialogs go through here too.
    std::string out;
    for (char c : text.substr(0, text.find('\t')))
        if (c != '&') out += c;
    return out;
}

struct ModuleResources {
    std::string file;
    res::ResourceTable table;
};

// Every module of the system that has resources, with its table.
std::vector<ModuleResources> system_resources() {
    // Static, so the modules are added once; later calls find the registry filled and only load
    // the tables again.
    static winsys::modules::ModuleRegistry registry;
    if (registry.all().empty()) ordano::host::add_system_modules(registry);
    std::vector<ModuleResources> out;
    for (const auto* module : registry.all()) {
        if (module->resources.empty()) continue;
        auto table = res::ResourceTable::load(module->resources);
        // A table that fails to load marks the test as failed, but the other modules are still
        // collected and tried.
        if (!table) ADD_FAILURE() << module->name << ": " << res::describe(table.error());
        else out.push_back({module->file_name, std::move(*table)});
    }
    return out;
}

// The reference points into the caller's vector, which must outlive it. The file name has to match
// exactly, case included; an unknown one throws, which gtest reports as a failure of the running
// test.
const ModuleResources& module_named(const std::vector<ModuleResources>& all, const std::string& file) {
    for (const auto& m : all)
        if (m.file == file) return m;
    throw std::runtime_error("no module " + file);
}

// Writes one script per menu from the menu's own resource: pick an item, expect the message with
// its id, press OK, and so on. A new item in a menu is therefore tried without a change here,
// apart from the count at the end.
TEST(Resview, EveryMenuItemGivesItsCommand) {
    const auto modules = system_resources();
    const res::ResourceTable& language = module_named(modules, "KESTLANG.DLL").table;
    ResviewMachine m;
    int picked = 0;
    for (const char* name : {"DESKTOPMENU", "FILINGMENU", "FLOPPYMENU", "WASTEMENU", "TEMPLATEMENU", "DIRECTORYMENU"}) {
        const auto menu = language.menu(res::ResourceName(name));
        ASSERT_TRUE(menu.has_value()) << name;
        std::string script = resview(std::string("C:\\ORDANO\\KESTLANG.DLL menu ") + name);
        for (const auto& top : menu->items) {
            // A top-level item that opens no popup is a command itself, so it is walked as a list
            // of one. The list is a named local so that it lives as long as the loop over it.
            const std::vector<res::MenuItem> alone{top};
            for (const auto& item : top.is_popup() ? top.children : alone) {
                if (item.is_separator()) continue;
                const std::string path = top.is_popup() ? as_shown(top.text) + " > " + as_shown(item.text) : as_shown(item.text);
                script += "menu RESVIEW > " + path + "\nexpect-message Command " + std::to_string(item.id) + ".\npress OK\n";
                ++picked;
            }
        }
        // Closes RESVIEW before the next menu's script starts it again, so that "RESVIEW" names a
        // single window.
        script += "menu RESVIEW > System > Close\nexpect-no-window RESVIEW\n";
        const auto run = m.run(script);
        EXPECT_EQ(run.status, 0) << name << ": " << run.output;
    }
    // One term per menu, in the order of the names above, 106 together; separators are not
    // counted. It catches a walk that silently skips items, which the scripts alone would not
    // show.
    EXPECT_EQ(picked, 27 + 17 + 17 + 13 + 16 + 16) << "items picked";
}

TEST(Resview, TheDesktopsAcceleratorsGiveTheirCommands) {
    ResviewMachine m;
    const auto run = m.run(resview("C:\\ORDANO\\ORDANO.EXE accel Accelerators") +
                           "key delete\nexpect-message Command 1104.\npress OK\n"
                           "key insert\nexpect-message Command 1100.\npress OK\n"
                           "key F5\nexpect-message Command 1106.\npress OK\n"
                           "key shift+F5\nexpect-message Command 1117.\npress OK\n"
                           "key F8\nexpect-message Command 1102.\npress OK\n"
                           "key F6 ctrl+F5 alt+F8\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The last key line has no expect-message, so a command given by F6, ctrl+F5 or alt+F8 would
    // leave its box open and be seen here. F5 and F8 are in the table, so this also shows that an
    // added modifier must not match.
    EXPECT_EQ(m.box_text(), "") << "a key outside the table gave a command";
}

TEST(Resview, OneButtonEndsEveryDialogOfEveryModule) {
    const auto modules = system_resources();
    ResviewMachine m;
    int dialogs = 0;
    for (const auto& module : modules) {
        for (const auto& entry : module.table.entries()) {
            if (entry.type != res::ResourceName(res::type_id::dialog)) continue;
            const auto dialog = module.table.dialog(entry.name);
            ASSERT_TRUE(dialog.has_value());
            // The default push button, else the first push button.
            const res::DialogControl* button = nullptr;
            // The first visible push button is kept until a default one replaces it and ends the
            // search. With a plain Help, then a default OK, then Cancel, Help is taken first, OK
            // replaces it, and Cancel is never looked at.
            for (const auto& c : dialog->controls) {
                // The low four bits of a button's style hold its kind, so 0x50010001 gives 1,
                // BS_DEFPUSHBUTTON. Other classes use these bits differently, hence the class test
                // beside it.
                const DWORD kind = c.style & 0x0F;
                if (c.class_name != "button" || (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON)) continue;
                if ((c.style & WS_VISIBLE) == 0) continue;
                if (button == nullptr || kind == BS_DEFPUSHBUTTON) button = &c;
                if (kind == BS_DEFPUSHBUTTON) break;
            }
            // Dialogs are named by number or by string; RESVIEW takes either as text on its
            // command line.
            const std::string key = entry.name.is_id() ? std::to_string(entry.name.id()) : entry.name.name();
            ASSERT_NE(button, nullptr) << module.file << " dialog " << key << " has no push button";
            const auto run = m.run(resview("C:\\ORDANO\\" + module.file + " dialog " + key) + "press " +
                                   as_shown(button->text.name()) + "\nexpect-message Button " +
                                   std::to_string(button->id) + ".\npress OK\n");
            EXPECT_EQ(run.status, 0) << module.file << " dialog " << key << ": " << run.output;
            ++dialogs;
        }
    }
    // A lower bound, so that the loops cannot pass by finding few dialogs or none.
    EXPECT_GE(dialogs, 22);
}

TEST(Resview, CheckBoxesAndRadioButtonsWorkUnderTheNeutralProcedure) {
    ResviewMachine m;
    // Create: the kind buttons check only themselves; Exit: the check box toggles.
    auto run = m.run(resview("C:\\ORDANO\\KESTLANG.DLL dialog 1000") + "key alt+p\n");
    ASSERT_EQ(run.status, 0) << run.output;
    HWND dialog = m.scenario().window("Create");
    ASSERT_NE(dialog, 0);
    // Alt+P checks 1502; Alt+D must then check 1501 and clear 1502, as radio buttons of one group
    // do.
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1502), 1u);
    run = m.run("key alt+d\n");
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1501), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1502), 0u);
    run = m.run("press Cancel\nexpect-message Button 2.\npress OK\n" + resview("C:\\ORDANO\\KESTLANG.DLL dialog 1009") +
                "key alt+x\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(IsDlgButtonChecked(m.scenario().window("Exit Ordano"), 1711), 1u);
    // Escape in a dialog sends IDCANCEL, which is 2, the same id the Cancel button gave above.
    run = m.run("key alt+x\nkey escape\nexpect-message Button 2.\n");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(Resview, StringsAndHelpTopicsShowTheirText) {
    ResviewMachine m;
    auto run = m.run(resview("C:\\ORDANO\\KESTLANG.DLL string 304") + "message\npress OK\n" +
                     resview("C:\\ORDANO\\ORDANO.EXE string 200") + "message\npress OK\n" +
                     resview("C:\\ORDANO\\KESTHELP.DLL help 2025") + "message\npress OK\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The driver's output shows a carriage return as a backslash and an r, so the text searched
    // for has the two characters, not the control character.
    EXPECT_NE(run.output.find("text \"Item is locked.\\rEither it is being worked on"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("message caption \"RESVIEW\" text \"KESTRAND DESKTOP\""), std::string::npos) << run.output;
    // Captioned with the title line as it stands, trailing blank kept.
    EXPECT_NE(run.output.find("message caption \"Browse \" text \""), std::string::npos) << run.output;
}

TEST(Resview, WhatIsMissingIsNamed) {
    struct Case {
        const char* arguments;
        const char* text;
    };
    // Well-formed requests are answered with the kind and name that were not found. The last three
    // rows are malformed instead: an unknown kind, a word where a number belongs, and no arguments
    // at all; they get the usage text.
    const Case cases[] = {
        {"C:\\ORDANO\\KESTLANG.DLL icon 72", "No icon 72."},
        {"C:\\ORDANO\\KESTLANG.DLL icon NOSUCH", "No icon NOSUCH."},
        {"C:\\ORDANO\\KESTLANG.DLL cursor 12", "No cursor 12."},
        {"C:\\ORDANO\\KESTLANG.DLL menu 7", "No menu 7."},
        {"C:\\ORDANO\\KESTLANG.DLL dialog 1007", "No dialog 1007."},
        {"C:\\ORDANO\\KESTLANG.DLL string 199", "No string 199."},
        {"C:\\ORDANO\\KESTLANG.DLL string NAME", "No string NAME."},
        {"C:\\ORDANO\\KESTHELP.DLL help 2013", "No help topic 2013."},
        {"C:\\ORDANO\\ORDANO.EXE accel Keys", "No accelerator table Keys."},
        {"C:\\ORDANO\\NOSUCH.DLL icon 1", "No module C:\\ORDANO\\NOSUCH.DLL."},
        {"C:\\ORDANO\\KESTLANG.DLL picture 1", "Usage: RESVIEW MODULE"},
        {"changeicon one 2", "Usage: RESVIEW MODULE"},
        {"", "Usage: RESVIEW MODULE"},
    };
    ResviewMachine m;
    for (const Case& c : cases) {
        // One machine serves all cases, so each must end with RESVIEW gone before the next starts
        // it.
        const auto run = m.run(resview(c.arguments) + "expect-message " + c.text + "\npress OK\nexpect-no-window RESVIEW\n");
        EXPECT_EQ(run.status, 0) << c.arguments << ": " << run.output;
    }
}

} // namespace
} // namespace ordano::scenarios::resview
