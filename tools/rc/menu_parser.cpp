/*
 * Parses a menu block into a tree of items and stores it encoded as one resource. menu() reads the
 * top level, and menu_item() calls itself for the block of a popup, passing the depth along so
 * that nesting stays bounded.
 */
#include "tools/rc/script_parser.h"

#include "winsys/kernel/resources/resource_constants.h"

namespace ordano::rc {
namespace {

using winsys::resources::MenuItem;

UINT menu_flag(std::string_view word) {
    if (word == "GRAYED") return MF_GRAYED;
    if (word == "INACTIVE" || word == "DISABLED") return MF_DISABLED;
    if (word == "CHECKED") return MF_CHECKED;
    if (word == "MENUBARBREAK") return MF_MENUBARBREAK;
    if (word == "MENUBREAK") return MF_MENUBREAK;
    if (word == "HELP") return MF_HELP;
    return 0;
}

} // namespace

void ScriptParser::menu(ResourceName key, int line) {
    winsys::resources::MenuTemplate menu;
    block([&] { menu.items.push_back(menu_item(1)); });
    add_resource(ResourceName(winsys::resources::type_id::menu), std::move(key),
                 winsys::resources::encode_menu(menu), line);
}

MenuItem ScriptParser::menu_item(int depth) {
    auto flags = [&](MenuItem& item) {
        // Flags may come in any order and are ORed together; the loop ends at the first thing that
        // isn't a flag, which stays unread.
        while (true) {
            std::string_view word =
                accept_flag_word({"GRAYED", "INACTIVE", "DISABLED", "CHECKED", "MENUBARBREAK", "MENUBREAK", "HELP"});
            if (word.empty()) return;
            item.flags |= menu_flag(word);
        }
    };
    MenuItem item;
    const Token& t = peek();
    if (t.is_word("POPUP")) {
        next();
        // Top-level items have depth 1, so the deepest popup allowed is at kMaxMenuDepth - 1 and
        // its items are at kMaxMenuDepth.
        if (depth >= winsys::resources::kMaxMenuDepth) error(t, "popups are nested too deeply");
        item.text = text("the popup's text");
        item.flags = MF_POPUP;
        flags(item);
        block([&] { item.children.push_back(menu_item(depth + 1)); });
        return item;
    }
    if (t.is_word("MENUITEM")) {
        next();
        if (peek().is_word("SEPARATOR")) {
            next();
            // A separator ends here: it takes no text, id or flag words.
            item.flags = MF_SEPARATOR;
            return item;
        }
        item.text = text("the item's text");
        optional_comma();
        item.id = command_id();
        flags(item);
        return item;
    }
    error_on(t, "expected POPUP or MENUITEM");
}

} // namespace ordano::rc
