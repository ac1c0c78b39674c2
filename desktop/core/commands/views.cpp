#include "desktop/core/commands/views.h"

#include <algorithm>

#include "desktop/core/commands/menu_states.h"
#include "desktop/core/commands/window_titles.h"
#include "desktop/core/items/item_fill.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/items/item_view.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/selection/item_selection.h"
#include "desktop/core/tracking/program_end.h"
#include "desktop/core/tracking/tracking_messages.h"
#include "desktop/dialogs/view_partial_box.h"

namespace ordano::desktop {

namespace {

constexpr WORD kCaptionViewByType = 627;
constexpr WORD kCaptionViewByName = 628;

// 449 over the window, naming the open item.
void name_open_item(DesktopState& s, HWND window, HLOCAL item) {
    show_error(s, kMsgWindowsStillOpen, window, kCaptionWindowStillOpen, item_title(item).c_str(), MB_ICONHAND);
}

// Its program or window comes forward as it is: an iconic one stays iconic.
void bring_forward(DesktopState& s, HLOCAL item) { activate_item_program(s, item, false); }

// Every object of the list mode: no editor selection, no name pattern.
void list_everything(WindowRecord& w, char list_mode) {
    if (w.editor_selection != 0) LocalFree(w.editor_selection);
    w.editor_selection = 0;
    w.name_pattern[0] = '\0';
    w.list_mode = list_mode;
}

void clear_busy_mark(HWND window, HLOCAL item) {
    set_item_busy(item, false);
    repaint_item(window, item);
}

// Lays the icons out anew for the client width and shows them.
void lay_out_and_show(DesktopState& s, HWND window) {
    RECT client;
    GetClientRect(window, &client);
    lay_out(s, window, true);
    set_scroll_range(window, SIZE_RESTORED, client.right, client.bottom);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

bool carries_items(HWND window) {
    const auto items = window_items(window);
    return std::any_of(items.begin(), items.end(), item_in_transit);
}

} // namespace

bool open_items_guard(DesktopState& s, HWND window) {
    if (carries_items(window)) return false;
    const HLOCAL item = first_busy(window, kMaskStored);
    if (item == 0) return true;
    name_open_item(s, window, item);
    if (item_program_runs(s, item)) bring_forward(s, item);
    else clear_busy_mark(window, item);
    return false;
}

void reset_view(HWND window) {
    LockedWindow w(window_record(window));
    if (!w) return;
    list_everything(*w, 'd');
    w->order = 'n';
}

// Items carried by a drag, the copy mode or an item action are selected and
// busy; no open item is selected. Their marks are the carrying's, not stale.
void remove_stale_busy_marks(DesktopState& s, HWND window) {
    for (HLOCAL item : window_items(window))
        if (item_busy(item) && !item_in_transit(item) && !item_program_runs(s, item)) clear_busy_mark(window, item);
}

void rebuild(DesktopState& s, HWND window) {
    set_title_and_view_marks(s, window);
    // A start the desktop never saw through names no freed record.
    if (s.current_item != 0 && item_holder(s.current_item) == window && (item_kind(s.current_item) & kMaskStored) != 0)
        set_current_item(s, 0);
    // The main window keeps its fixed items; the references kept for
    // documents started from the freed records go with them.
    for (HLOCAL item : window_items(window))
        if ((item_kind(item) & kMaskStored) != 0) s.launch.opened_documents.erase(item);
    free_items(window, kMaskStored);
    deselect_all(s, window, kMaskAll, 0);
    if (!fill_from_object_list(s, window)) {
        char title[41] = {};
        GetWindowText(window, title, sizeof title);
        show_message(s, window, kCaptionDisplayingAllItems, title, MB_ICONHAND);
    }
    lay_out_and_show(s, window);
    set_menu_states(s, window);
}

void arrange(DesktopState& s, HWND window) {
    remove_stale_busy_marks(s, window);
    lay_out_and_show(s, window);
}

void refresh(DesktopState& s, HWND window) {
    // Listing anew would free what is being carried.
    if (carries_items(window)) return;
    remove_stale_busy_marks(s, window);
    while (const HLOCAL item = first_busy(window, kMaskStored)) {
        if (item_program_runs(s, item)) {
            name_open_item(s, window, item);
            bring_forward(s, item);
            return;
        }
        clear_busy_mark(window, item);
    }
    rebuild(s, window);
}

void view_all(DesktopState& s, HWND window, bool with_dos_files) {
    if (!open_items_guard(s, window)) return;
    {
        LockedWindow w(window_record(window));
        if (!w) return;
        list_everything(*w, with_dos_files ? 'a' : 'd');
    }
    rebuild(s, window);
}

void view_partial(DesktopState& s, HWND window) {
    if (!open_items_guard(s, window)) return;
    enable_desktop_windows(s, window, false);
    const int result = run_view_partial_dialog(s, window);
    if (result == -1) show_error(s, kMsgOutOfMemory, window, kCaptionNone, nullptr, MB_ICONHAND);
    else if (result == 1) rebuild(s, window);
    enable_desktop_windows(s, window, true);
}

void view_ordered(DesktopState& s, HWND window, char order) {
    const bool by_type = order == 'k';
    const HMENU menu = GetMenu(window);
    if (menu == 0) {
        show_error(s, kMsgOutOfMemory, window, by_type ? kCaptionViewByType : kCaptionViewByName, nullptr,
                   MB_ICONHAND);
        return;
    }
    if ((GetMenuState(menu, by_type ? kCmdViewByType : kCmdViewByName, MF_BYCOMMAND) & MF_CHECKED) != 0) return;
    if (!open_items_guard(s, window)) return;
    {
        LockedWindow w(window_record(window));
        if (!w) return;
        w->order = order;
    }
    rebuild(s, window);
}

} // namespace ordano::desktop
