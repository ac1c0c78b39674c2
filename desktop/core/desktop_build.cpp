/*
 * Fills the main window in a fixed sequence: old items are freed and the icon grid is read, then
 * the fixed items, services and stored objects are added, and only then is everything laid out and
 * painted. Failing to open the archives or to reach the menu bar ends the build with false and
 * last_error set, while trouble with services or stored objects only shows a message. The tools
 * popup is hung into the menu bar once and kept in the state, where a separate step refills it.
 */
#include "desktop/core/desktop_build.h"

#include <string>

#include "desktop/core/commands/menu_states.h"
#include "desktop/core/items/item_fill.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/items/item_view.h"
#include "desktop/core/message_routine.h"

namespace ordano::desktop {

namespace {

constexpr WORD kCmdRun = 1150;
constexpr WORD kCmdHelp = 1152;
constexpr WORD kToolsSeparator = 1154;

void add_archives(DesktopState& s, HWND main) {
    // The archive list must be open here: build_desktop opens and closes it around this call.
    for (BOOL more = s.links.sf.ar_first(); more; more = s.links.sf.ar_next()) {
        char name[25] = {};
        INT sequence = 0;
        // An entry that cannot be read or has no name is passed over; the loop still moves on to
        // the next.
        if (!s.links.sf.ar_get(name, nullptr, &sequence) || name[0] == '\0') continue;
        add_fixed_item(s, main, make_location_id(kLocationArchive, static_cast<WORD>(sequence)), name, "", 106,
                       kItemPlace);
    }
}

void add_services(DesktopState& s, HWND main) {
    if (!s.links.sf.sv_open()) {
        s.last_error = s.links.sf.get_error();
        show_message(s, main, kCaptionDisplayingAllItems, nullptr, MB_ICONHAND);
        return;
    }
    for (BOOL more = s.links.sf.sv_first(); more; more = s.links.sf.sv_next()) {
        char name[41] = {};
        INT icon = 0;
        if (!s.links.sf.sv_get(name, nullptr, nullptr, &icon, nullptr, nullptr, nullptr)) {
            s.last_error = s.links.sf.get_error();
            show_message(s, main, kCaptionDisplayingAllItems, nullptr, MB_ICONHAND);
            // Leaves the loop rather than the function, so the list is still closed below.
            break;
        }
        if (add_fixed_item(s, main, kLocationDesktop, name, "", icon, kItemService) == 0) {
            show_message(s, main, kCaptionDisplayingAllItems, name, MB_ICONHAND);
            break;
        }
    }
    s.links.sf.sv_close();
}

bool add_tools_popup(DesktopState& s, HWND main) {
    // A second build finds the popup in place and does not insert it again.
    if (s.tools_popup != 0) return true;
    const HMENU bar = GetMenu(main);
    if (bar == 0) {
        s.last_error = kMsgOutOfMemory;
        return false;
    }
    s.tools_popup = CreatePopupMenu();
    const std::string text = language_string(s, 254, 41);
    // By command: the popup goes in front of the entry with kCmdHelp. From here the menu bar owns
    // it and destroys it with itself.
    InsertMenu(bar, kCmdHelp, MF_BYCOMMAND | MF_POPUP | MF_STRING, s.tools_popup, text.c_str());
    DrawMenuBar(main);
    return true;
}

} // namespace

void read_icon_grid(DesktopState& s, bool after_change) {
    HDC dc = GetDC(s.main_window);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    ReleaseDC(s.main_window, dc);
    const std::string section = program_string(s, 332, 41);
    const std::string key = program_string(s, 330, 41);
    // 75 applies when WIN.INI has no such entry.
    const int spacing = GetProfileInt(section.c_str(), key.c_str(), 75);
    const int icon_height = GetSystemMetrics(SM_CYICON);
    s.grid = after_change ? changed_grid(spacing, icon_height, metrics.tmHeight)
                          : login_grid(spacing, icon_height, metrics.tmHeight);
}

bool build_desktop(DesktopState& s) {
    const HWND main = s.main_window;
    free_items(main, kMaskAll);
    read_icon_grid(s, false);
    {
        LockedWindow w(window_record(main));
        if (w) w->location = kLocationDesktop;
    }
    if (!s.links.sf.ar_open()) {
        s.last_error = s.links.sf.get_error();
        return false;
    }
    add_archives(s, main);
    s.links.sf.ar_close();
    add_fixed_item(s, main, kLocationWastebasket, language_string(s, 217, 41).c_str(), "", 102, kItemPlace);
    add_fixed_item(s, main, kLocationTemplates, language_string(s, 223, 41).c_str(), "", 114, kItemPlace);
    const std::string drive_word = language_string(s, 221, 41);
    for (int drive = 0; drive < 26; ++drive) {
        // Drive 0 is A, so a removable drive 1 gets the letter B and the root "B:\".
        if (GetDriveType(drive) != DRIVE_REMOVABLE) continue;
        const char letter = static_cast<char>('A' + drive);
        const std::string title = drive_word + " " + letter;
        const std::string root = std::string(1, letter) + ":\\";
        add_fixed_item(s, main, kLocationDrive, title.c_str(), root.c_str(), 110, kItemPlace);
    }
    add_fixed_item(s, main, 0, language_string(s, 224, 41).c_str(), "", 111, kItemPrinter);
    add_services(s, main);
    if (!fill_from_object_list(s, main)) show_message(s, main, kCaptionDisplayingAllItems, nullptr, MB_ICONHAND);
    if (!add_tools_popup(s, main)) return false;
    InvalidateRect(main, nullptr, TRUE);
    // Comes after the last item is added, so that one pass places them all.
    lay_out(s, main, true);
    RECT client;
    GetClientRect(main, &client);
    set_scroll_range(main, SIZE_RESTORED, client.right, client.bottom);
    set_menu_states(s, main);
    UpdateWindow(main);
    return true;
}

void build_tools_menu(DesktopState& s) {
    if (s.tools_popup == 0) return;
    DeleteMenu(s.tools_popup, kCmdRun, MF_BYCOMMAND);
    DeleteMenu(s.tools_popup, kToolsSeparator, MF_BYCOMMAND);
    // Tool ids run from 1 to tools_count, so the old count is needed to remove them and is reset
    // only afterwards. The reset stands before the open, so the count is also right when the open
    // fails and the menu is left without tools.
    for (int id = 1; id <= s.tools_count; ++id) DeleteMenu(s.tools_popup, static_cast<UINT>(id), MF_BYCOMMAND);
    s.tools_count = 0;
    if (!s.links.sf.tl_open()) {
        s.last_error = s.links.sf.get_error();
        show_message(s, s.main_window, kCaptionSettingUp, nullptr, MB_ICONHAND);
        return;
    }
    const bool run_entry = s.links.sf.tl_get_run_entry() != 0;
    if (run_entry) AppendMenu(s.tools_popup, MF_STRING, kCmdRun, language_string(s, 253, 41).c_str());
    // The separator is added with the first readable tool, so a run entry without tools has none
    // under it.
    bool separated = false;
    for (BOOL more = s.links.sf.tl_first(); more; more = s.links.sf.tl_next()) {
        char name[41] = {};
        if (!s.links.sf.tl_get(name, nullptr, nullptr, nullptr)) continue;
        if (run_entry && !separated) {
            AppendMenu(s.tools_popup, MF_SEPARATOR, kToolsSeparator, nullptr);
            separated = true;
        }
        // Counted only after a successful read: if the second of three tools fails, the others get
        // 1 and 2, without a gap.
        AppendMenu(s.tools_popup, MF_STRING, static_cast<UINT>(++s.tools_count), name);
    }
    s.links.sf.tl_close();
}

} // namespace ordano::desktop
