// Every command, menu, button and label that a help topic names (in double
// quotes) is spelled as the resources spell it, without "&" and key hints:
// the menus and dialogs of the language library, the labels the desktop sets
// at run time (its strings 253-257), the search program's dialogs and
// labels, dialog captions, and other topics' titles.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "resources/kestlang/kestlang_module.h"
#include "search/kestsrch_module.h"
#include "tests/resources/expected_controls.h"
#include "tests/resources/help_topic_reader.h"
#include "tests/support/system_machine.h"
#include "winsys/kernel/resources/resource_table.h"
#include "winsys/windows.h"

namespace {

using winsys::resources::MenuItem;
using winsys::resources::ResourceName;
using winsys::resources::ResourceTable;
namespace type_id = winsys::resources::type_id;

// "&Create...\tIns" reads "Create..."; "A && B" reads "A & B".
std::string as_named(const std::string& text) {
    std::string named;
    for (std::size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        named.push_back(text[i]);
    }
    return named;
}

// A label names its field without the colon after it: "File&name:" is the
// "Filename" field.
void add_label(const std::string& text, std::set<std::string>& names) {
    std::string named = as_named(text);
    names.insert(named);
    while (!named.empty() && (named.back() == ':' || named.back() == ' ')) named.pop_back();
    names.insert(named);
}

void add_menu_names(const std::vector<MenuItem>& items, std::set<std::string>& names) {
    for (const MenuItem& item : items) {
        if (!item.text.empty()) names.insert(as_named(item.text));
        add_menu_names(item.children, names);
    }
}

void add_module_names(const ResourceTable& table, std::set<std::string>& names) {
    for (const ResourceTable::Entry& entry : table.entries()) {
        if (!entry.type.is_id()) continue;
        if (entry.type.id() == type_id::menu) {
            if (auto menu = table.menu(entry.name)) add_menu_names(menu->items, names);
        } else if (entry.type.id() == type_id::dialog) {
            if (auto dialog = table.dialog(entry.name)) {
                if (!dialog->caption.empty()) names.insert(as_named(dialog->caption));
                for (const auto& control : dialog->controls)
                    if (!control.text.is_id() && !control.text.name().empty()) add_label(control.text.name(), names);
            }
        }
    }
}

std::set<std::string> named_in_resources() {
    std::set<std::string> names;
    ResourceTable language = ordano::testing::resources_of(ordano::resources::kestlang_definition("KESTLANG"));
    ResourceTable search = ordano::testing::resources_of(ordano::search::kestsrch_definition());
    add_module_names(language, names);
    add_module_names(search, names);
    // Menus and labels that the programs build from strings.
    for (WORD id = 253; id <= 257; ++id)
        if (auto text = language.string(id)) names.insert(as_named(std::string(*text)));
    for (WORD id = 4001; id <= 4502; ++id)
        if (auto text = search.string(id)) names.insert(as_named(std::string(*text)));
    for (const auto& [id, title] : ordano::testing::kHelpTopics) names.insert(title);
    return names;
}

// The texts between double quotes, in order.
std::vector<std::string> quoted_names(const std::string& text) {
    std::vector<std::string> found;
    std::size_t at = 0;
    while ((at = text.find('"', at)) != std::string::npos) {
        std::size_t end = text.find('"', at + 1);
        if (end == std::string::npos) {
            found.push_back("(an unclosed quote)");
            break;
        }
        found.push_back(text.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return found;
}

TEST(HelpNames, EveryNamedCommandOrButtonExistsInTheResources) {
    ordano::testing::SystemMachine machine;
    HINSTANCE help = LoadLibrary("C:\\ORDANO\\KESTHELP.DLL");
    ASSERT_GE(help, 32);
    const std::set<std::string> names = named_in_resources();
    int named = 0;
    for (const auto& [id, title] : ordano::testing::kHelpTopics) {
        auto topic = ordano::testing::read_help_topic(help, id);
        ASSERT_TRUE(topic.has_value()) << id;
        for (const std::string& name : quoted_names(topic->text)) {
            ++named;
            EXPECT_TRUE(names.contains(name)) << "topic " << id << " names \"" << name << "\", which no resource has";
        }
    }
    // The topics name the commands they explain.
    EXPECT_GT(named, 300);
    FreeLibrary(help);
}

TEST(HelpNames, QuotesAreReadAsNames) {
    EXPECT_EQ(quoted_names("Choose \"Create...\" on the \"Actions\" menu."), (std::vector<std::string>{"Create...", "Actions"}));
    EXPECT_EQ(quoted_names("no quote"), std::vector<std::string>{});
    EXPECT_EQ(as_named("&Create...\tIns"), "Create...");
    EXPECT_EQ(as_named("Fish && &Chips"), "Fish & Chips");
    std::set<std::string> names;
    add_label("File&name:", names);
    EXPECT_EQ(names, (std::set<std::string>{"Filename:", "Filename"}));
}

} // namespace
