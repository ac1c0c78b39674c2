/*
 * Rewrites a window's title and View menu marks together from the order, list mode, name pattern
 * and editor selection in its record. The record is read into a small copy, which picks the marks
 * and the suffix. The base title comes from the user's name for the main window and from the shown
 * item for the others. Length limits are left to the title rule functions, which cut without an
 * error.
 */
#include "desktop/core/commands/window_titles.h"

#include <cstring>

#include "desktop/core/commands/title_rule.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/message_routine.h"

namespace ordano::desktop {

namespace {

enum TitleString : WORD {
    kStringDesktopOf = 210,
    kStringDesktopTail = 211,
    kStringDosDirectory = 222,
    kStringViewAllWithDos = 231,
    kStringViewPartial = 232,
};

std::string compartment_description(DesktopState& s, const TypeKey& key) {
    char description[41] = {};
    TypeKey found{};
    INT icon = 0;
    // Both steps must succeed; a failure gives an empty text, and the window is then titled "name
    // []".
    if (s.links.sf.dv_entry_from_type(&key) && s.links.sf.dv_get(&found, description, &icon)) return description;
    return {};
}

std::string main_window_title(DesktopState& s) {
    char user[25] = {};
    s.links.sf.gn_get_user_info(user, nullptr);
    return desktop_title(language_string(s, kStringDesktopOf, 81), user, language_string(s, kStringDesktopTail, 81));
}

struct View {
    char order = 'n';
    ViewKind kind = ViewKind::all;
};

View view_of(HWND window) {
    LockedWindow w(window_record(window));
    if (!w) return {};
    return View{w->order,
                view_kind(w->list_mode, std::string_view(w->name_pattern, strnlen(w->name_pattern, sizeof w->name_pattern)),
                          w->editor_selection != 0)};
}

} // namespace

std::string item_window_title(DesktopState& s, HLOCAL item) {
    const std::string title = item_title(item);
    TypeKey key{};
    WORD kind = 0;
    {
        // The lock lasts only for this block; the copies serve the description and language
        // lookups after it.
        LockedItem i(item);
        if (!i) return title;
        key = i->type_key;
        kind = i->kind;
    }
    if (kind == kItemCompartment) return kind_title(title, compartment_description(s, key));
    if (kind == kItemDosDirectory) return kind_title(title, language_string(s, kStringDosDirectory, 41));
    return title;
}

void set_title_and_view_marks(DesktopState& s, HWND window) {
    const HMENU menu = GetMenu(window);
    if (menu == 0) {
        show_error(s, kMsgOutOfMemory, window, kCaptionNone, nullptr, MB_ICONHAND);
        return;
    }
    // All five are cleared first, since only one order mark and one view mark are set below and an
    // earlier one would otherwise stay. view_ordered takes the order mark as the window's current
    // order and does nothing when it is set.
    for (WORD id : {kCmdViewAllWithDos, kCmdViewPartial, kCmdViewAll, kCmdViewByType, kCmdViewByName})
        CheckMenuItem(menu, id, MF_BYCOMMAND | MF_UNCHECKED);
    const View view = view_of(window);
    CheckMenuItem(menu, view.order == 'k' ? kCmdViewByType : kCmdViewByName, MF_BYCOMMAND | MF_CHECKED);

    const std::string base =
        window == s.main_window ? main_window_title(s) : item_window_title(s, window_shown_item(window));
    WORD mark = kCmdViewAll;
    // Stays empty for the plain view, so the base title is shown alone.
    std::string suffix;
    if (view.kind == ViewKind::partial) {
        mark = kCmdViewPartial;
        suffix = language_string(s, kStringViewPartial, 81);
    } else if (view.kind == ViewKind::all_with_dos) {
        mark = kCmdViewAllWithDos;
        suffix = language_string(s, kStringViewAllWithDos, 81);
    }
    CheckMenuItem(menu, mark, MF_BYCOMMAND | MF_CHECKED);
    SetWindowText(window, with_view_suffix(base, suffix).c_str());
}

} // namespace ordano::desktop
