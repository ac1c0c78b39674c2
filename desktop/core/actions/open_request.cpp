#include "desktop/core/actions/open_request.h"

#include <cstring>

#include "desktop/core/actions/open_item.h"
#include "desktop/core/actions/received_reference.h"
#include "desktop/core/commands/menu_states.h"
#include "desktop/core/items/item_fill.h"
#include "desktop/core/items/item_record.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/items/item_windows.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/selection/item_selection.h"
#include "desktop/core/tracking/program_end.h"
#include "desktop/core/tracking/tracking_messages.h"
#include "shared/field_copy.h"

namespace ordano::desktop {

namespace {

constexpr UINT kMsgWindowTableAdd = 1031;
constexpr UINT kMsgWindowTableRemove = 1032;

ObjectReference place_of(const ObjectReference& r) {
    ObjectReference place{};
    place.location = r.location;
    place.archive_no = r.archive_no;
    std::memcpy(place.path, r.path, sizeof place.path);
    return place;
}

// A window never shown, for the object's place: its lock taken as for an item window.
HWND hidden_window_for(DesktopState& s, const ObjectReference& r) {
    ObjectReference lock = place_of(r);
    if (!open_compartment_lock(s, s.main_window, lock, r.obj_name)) return 0;
    const HWND window = CreateWindow(program_string(s, 201, 41).c_str(), "", WS_POPUP | WS_OVERLAPPEDWINDOW, 0, 0,
                                     100, 100, 0, LoadMenu(s.language, "FilingMenu"), s.program, nullptr);
    if (window == 0 || window_record(window) == 0) {
        if (window != 0) DestroyWindow(window);
        s.links.cf.close_div(&lock, 0);
        return 0;
    }
    SendMessage(s.main_window, kMsgWindowTableAdd, window, 0);
    LockedWindow w(window_record(window));
    w->location = location_id_of(r);
    copy_field(w->path, std::string(r.path));
    w->list_mode = 'd';
    w->order = 'n';
    return window;
}

// The hidden window goes, and with it the count it took in its compartment's lock.
void close_hidden_window(DesktopState& s, HWND window) {
    ObjectReference lock{};
    const DWORD location = window_location(window);
    lock.location = LOWORD(location);
    lock.archive_no = static_cast<INT>(HIWORD(location));
    copy_field(lock.path, window_path(window));
    free_items(window, kMaskAll);
    s.links.cf.close_div(&lock, 0);
    free_window_record(window);
    DestroyWindow(window);
    SendMessage(s.main_window, kMsgWindowTableRemove, window, 0);
}

void open_in_visible_window(DesktopState& s, HWND window, HLOCAL item) {
    SetFocus(window);
    const HCURSOR old = SetCursor(LoadCursor(0, IDC_WAIT));
    {
        LockedItem i(item);
        if (i) {
            i->busy = 1;
            i->selected = 0;
        }
    }
    repaint_item(window, item);
    SendMessage(window, kMsgSetCurrentItem, item, 0);
    if (!open_document(s, window, item, false)) {
        SendMessage(window, kMsgSetCurrentItem, 0, 0);
        set_item_busy(item, false);
        select_item(s, window, item, true);
    }
    SetCursor(old);
    set_menu_states(s, window);
}

void open_from_hidden_window(DesktopState& s, HWND window, HLOCAL item) {
    const HLOCAL copy = LocalAlloc(LHND, sizeof(ItemRecord));
    if (copy != 0) {
        std::memcpy(LocalLock(copy), LocalLock(item), sizeof(ItemRecord));
        LocalUnlock(item);
        LocalUnlock(copy);
        SetFocus(s.main_window);
        const HCURSOR old = SetCursor(LoadCursor(0, IDC_WAIT));
        SendMessage(s.main_window, kMsgSetCurrentItem, copy, 0);
        if (open_document(s, window, copy, false, s.main_window)) {
            set_item_busy(copy, true);
            {
                LockedItem c(copy);
                c->holder = 0;
            }
        } else {
            SendMessage(s.main_window, kMsgSetCurrentItem, 0, 0);
            LocalFree(copy);
        }
        SetCursor(old);
    }
    close_hidden_window(s, window);
}

} // namespace

void on_open_request(DesktopState& s, HWND window, WPARAM step, LPARAM lparam) {
    if (step == 1) {
        const HWND target = static_cast<HWND>(LOWORD(lparam));
        const HLOCAL item = static_cast<HLOCAL>(HIWORD(lparam));
        // Only a window of this program that still holds the item: the
        // first step's window or item may have gone meanwhile.
        if (!IsWindow(target) || GetWindowTask(target) != GetCurrentTask() || !window_holds(target, item)) return;
        // Marked since the first step: opened meanwhile, or taken for transit.
        if (item_busy(item)) {
            if (item_program_runs(s, item)) activate_item_program(s, item);
            return;
        }
        if (IsWindowVisible(target)) open_in_visible_window(s, target, item);
        else open_from_hidden_window(s, target, item);
        return;
    }
    const auto received = received_reference(lparam);
    // Nothing is opened for a reference that could stand for its place itself.
    if (!received || !names_an_object(*received)) return;
    const ObjectReference& r = *received;
    if (const HWND shown = window_showing(s, r); shown != 0) {
        if (const HLOCAL item = item_named(shown, r); item != 0) {
            if (item_busy(item) && item_program_runs(s, item)) {
                activate_item_program(s, item);
                return;
            }
            // Carried or acted on (an item action may wait in one of its
            // boxes): left to that, as an open item is left to its program.
            if (item_in_transit(item)) return;
            set_item_busy(item, false);
            PostMessage(window, kMsgOpenRequest, 1, MAKELPARAM(shown, item));
            return;
        }
    }
    const HWND hidden = hidden_window_for(s, r);
    if (hidden == 0) return;
    const HLOCAL item =
        add_fixed_item(s, hidden, location_id_of(r), r.obj_name, r.header_name, 0, kind_of_doc_type(r.doc_type));
    if (item == 0) {
        close_hidden_window(s, hidden);
        return;
    }
    {
        LockedItem i(item);
        i->type_key = type_key_of(r);
    }
    PostMessage(window, kMsgOpenRequest, 1, MAKELPARAM(hidden, item));
}

} // namespace ordano::desktop
