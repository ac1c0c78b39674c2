#include "desktop/core/actions/object_notices.h"

#include <cstring>
#include <string>

#include "desktop/core/actions/received_reference.h"
#include "desktop/core/commands/menu_states.h"
#include "desktop/core/items/item_record.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/selection/item_selection.h"
#include "desktop/core/tracking/program_end.h"
#include "shared/field_copy.h"

namespace ordano::desktop {

namespace {

constexpr WORD kMsgPlaceNotShown = 328;
constexpr WORD kMsgNoSuchItem = 326;

LRESULT window_full(DesktopState& s, HWND shown) {
    // The sender does not wait for the box.
    if (InSendMessage()) ReplyMessage(kMsgWindowFull);
    char title[41] = {};
    GetWindowText(shown, title, sizeof title);
    show_error(s, kMsgWindowFull, shown, kCaptionNone, title, MB_ICONEXCLAMATION);
    return kMsgWindowFull;
}

// The second step: the object shown in its window, with the copy made by the first.
void show_arrival(DesktopState& s, HWND shown, const ObjectReference& r) {
    HLOCAL item = item_named(shown, r);
    if (item != 0) {
        LockedItem i(item);
        copy_field(i->dos_name, r.header_name);
    } else {
        item = add_item_at_end(s, shown, r.obj_name, r.header_name, type_key_of(r), location_id_of(r), r.icon_id,
                               kind_of_doc_type(r.doc_type));
    }
    // An item that is open stays unselected, as busy items always are: a
    // Delete or File chosen next never takes an open document along.
    if (item != 0 && !item_busy(item)) select_item(s, shown, item, true);
    set_menu_states(s, shown);
}

LRESULT second_step(DesktopState& s, LPARAM lparam) {
    const HWND shown = static_cast<HWND>(LOWORD(lparam));
    const HLOCAL copy = static_cast<HLOCAL>(HIWORD(lparam));
    // Only the desktop's own first step hands over a copy of its heap.
    if (InSendMessage() || copy == 0 || LocalSize(copy) != sizeof(ObjectReference)) return 0;
    ObjectReference r{};
    std::memcpy(&r, LocalLock(copy), sizeof r);
    LocalUnlock(copy);
    if (IsWindow(shown) && window_record(shown) != 0) show_arrival(s, shown, r);
    LocalFree(copy);
    return 0;
}

} // namespace

LRESULT on_arrival_notice(DesktopState& s, HWND window, WPARAM step, LPARAM lparam) {
    if (step == 1) return second_step(s, lparam);
    const auto r = received_reference(lparam);
    if (!r) return kMsgPlaceNotShown;
    const HWND shown = window_showing(s, *r);
    if (shown == 0) return kMsgPlaceNotShown;
    if (!names_an_object(*r)) return kMsgNoSuchItem;
    // A window already showing the object adds nothing: full or not, it keeps its item.
    if (item_named(shown, *r) == 0 && count_items(shown, kMaskAll) >= kWindowSlots) return window_full(s, shown);
    const HLOCAL copy = LocalAlloc(LMEM_MOVEABLE, sizeof(ObjectReference));
    if (copy == 0) return kMsgOutOfMemory;
    std::memcpy(LocalLock(copy), &*r, sizeof *r);
    LocalUnlock(copy);
    // The second step runs within this task, where no reply reaches the
    // sender: it has its answer now, before the painting.
    if (InSendMessage()) ReplyMessage(0);
    SendMessage(window, kMsgArrivalNotice, 1, MAKELPARAM(shown, copy));
    return 0;
}

LRESULT on_departure_notice(DesktopState& s, LPARAM lparam) {
    const auto r = received_reference(lparam);
    if (!r) return kMsgPlaceNotShown;
    const HWND shown = window_showing(s, *r);
    if (shown == 0) return kMsgPlaceNotShown;
    const HLOCAL item = item_named(shown, *r);
    if (item == 0) return kMsgNoSuchItem;
    if (item_busy(item)) {
        if (item_program_runs(s, item)) {
            activate_item_program(s, item);
            return kMsgLocked;
        }
        // Being carried or acted on (an item action may be waiting in one of
        // its boxes): held as an open item is, so the action never goes on
        // with a freed record and the sender never moves it underneath.
        if (item_in_transit(item)) return kMsgLocked;
        set_item_busy(item, false);
    }
    // Nothing goes on naming a freed record.
    if (s.current_item == item) s.current_item = 0;
    remove_item(shown, item);
    set_menu_states(s, shown);
    return 0;
}

LRESULT send_arrival_notice(HWND to, const ObjectReference& reference) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, sizeof(ObjectReference));
    if (block == 0) return kMsgOutOfMemory;
    void* shared = GlobalLock(block);
    if (shared == nullptr) {
        GlobalFree(block);
        return kMsgOutOfMemory;
    }
    std::memcpy(shared, &reference, sizeof reference);
    const LRESULT answer = SendMessage(to, kMsgArrivalNotice, 0, reinterpret_cast<LPARAM>(shared));
    GlobalUnlock(block);
    GlobalFree(block);
    return answer;
}

} // namespace ordano::desktop
