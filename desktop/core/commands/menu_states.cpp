/*
 * Derives the enabled state of menu commands from counts of the selected items. set_menu_states
 * counts the window's items, has menu_states turn the counts into a map, and applies that map to
 * the menu. The middle step touches no window and depends on the counts alone. Nothing here
 * follows the selection, so a caller that changes it has to call set_menu_states afterwards.
 */
#include "desktop/core/commands/menu_states.h"

#include "desktop/core/items/item_store.h"
#include "desktop/core/message_routine.h"

namespace ordano::desktop {

namespace {

enum : WORD {
    kOpen = 1101,
    kCopy = 1102,
    kFile = 1103,
    kDelete = 1104,
    kMoreInfo = 1105,
    kSelectAll = 1107,
    kToDesktop = 1108,
    kRestore = 1114,
    kDeselectAll = 1116,
    kSearch = 1121,
};

} // namespace

std::map<WORD, bool> menu_states(const SelectionCounts& c) {
    std::map<WORD, bool> m;
    // The steps in this order: a later one overrides an earlier.
    if (c.a == 0) {
        m[kOpen] = c.o > 0;
        for (WORD id : {kCopy, kDelete, kMoreInfo, kFile, kToDesktop, kRestore}) m[id] = false;
    } else {
        for (WORD id : {kOpen, kCopy, kDelete, kFile, kToDesktop, kRestore}) m[id] = true;
        m[kMoreInfo] = c.a == 1;
    }
    // With DOS items alone, filing, restoring and more information stay off from the step before.
    if (c.b > 0)
        for (WORD id : {kOpen, kDelete, kCopy, kToDesktop}) m[id] = true;
    // One document and one service selected (a = 1, o = 1): copy, delete and the others listed go
    // off again, while open and restore stay on.
    if (c.o > 0)
        for (WORD id : {kCopy, kDelete, kMoreInfo, kFile, kToDesktop}) m[id] = false;
    if (c.n > 0) {
        m[kDeselectAll] = c.a + c.b + c.o > 0;
        // Off once all stored items are selected: 3 documents and 2 DOS files out of 5 leave
        // nothing to add.
        m[kSelectAll] = c.a + c.b != c.n;
    } else {
        m[kDeselectAll] = false;
        m[kSelectAll] = false;
    }
    m[kSearch] = c.s == 0;
    return m;
}

SelectionCounts selection_counts(HWND window) {
    SelectionCounts c;
    c.a = count_selected(window, kMaskDocumentsAndCompartments);
    c.b = count_selected(window, kMaskDosItems);
    // Services and printers are counted here and again in s; places count only here.
    c.o = count_selected(window, static_cast<WORD>(kItemService | kItemPlace | kItemPrinter));
    c.s = count_selected(window, kMaskServiceAndPrinter);
    c.n = count_items(window, kMaskStored);
    return c;
}

void set_menu_states(DesktopState& s, HWND window) {
    const HMENU menu = GetMenu(window);
    if (menu == 0) {
        show_error(s, kMsgOutOfMemory, window, kCaptionNone, nullptr, MB_ICONHAND);
        return;
    }
    for (const auto& [id, enabled] : menu_states(selection_counts(window)))
        EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

} // namespace ordano::desktop
