/*
 * Opens the selected items of a window in slot order and pauses whenever one has started a
 * program. The pause is simply a return with s.launch.open_sequence still active and next_slot
 * past the started item. The tracking code later sets `continued` and posts the message that leads
 * back here, and the loop goes on from that slot. Without that flag a call starts from slot 0. The
 * run is cleared after the last slot, before the import offer.
 */
#include "desktop/core/tracking/open_sequence.h"

#include <string>

#include "platform/key_passer.h"
#include "desktop/core/actions/open_item.h"
#include "desktop/core/commands/menu_states.h"
#include "desktop/core/items/item_record.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/tracking/new_file_scan.h"
#include "desktop/core/tracking/tracking_messages.h"

namespace ordano::desktop {

namespace {

// The kinds that pause the run. After any other kind the loop goes straight on.
constexpr WORD kStartsProgram = kItemDocument | kItemDosFile | kItemService | kItemPrinter;

bool runnable(DesktopState& s, const std::string& dos_name) {
    const auto dot = dos_name.rfind('.');
    // Takes what follows the last dot, "exe" for "setup.exe"; a name without a dot is no program.
    return dot != std::string::npos && s.actions.is_runnable_extension(dos_name.substr(dot + 1).c_str()) != 0;
}

void import_the_others(DesktopState& s, HWND window) {
    bool offered = false;
    for (HLOCAL item : window_items(window))
        if (item_selected(item) && item_kind(item) == kItemDosFile && !runnable(s, item_dos_name(item))) offered = true;
    // No dialog unless at least one selected DOS file is not a program.
    if (!offered) return;
    enable_desktop_windows(s, window, false);
    const int imported = run_import_dialog(s, window);
    enable_desktop_windows(s, window, true);
    if (imported == -1) show_error(s, kMsgOutOfMemory, window, kCaptionNone, nullptr, MB_ICONHAND);
    scroll_first_selected_into_view(s, window);
}

} // namespace

void open_selected_items(DesktopState& s, HWND window) {
    OpenSequence& run = s.launch.open_sequence;

    // 1. Nothing opens in the wastebasket.
    if (window_location(window) == kLocationWastebasket) {
        show_error(s, kMsgCannotOpenHere, window, kCaptionNone, nullptr, MB_ICONHAND);
        return;
    }
    int slot = 0;
    // All three must hold. If the paused window is gone, the call becomes a new run over the
    // window it was given.
    const bool continued = run.continued && run.active && IsWindow(run.window);
    if (continued) {
        window = run.window;
        slot = run.next_slot;
        // Used up here, so that the next Open by the user starts a new run.
        run.continued = false;
    } else {
        // 2, 3. A new run.
        if (s.launch.key_passer_timer) SendMessage(window, kMsgKeyPasserTimer, 0, 0);
        platform::key_passer_presence();
        run = OpenSequence{true, false, window, 0};
    }
    // 4. Each selected item in turn.
    std::vector<HLOCAL> slots(kWindowSlots, 0);
    {
        // The slots are copied so that the loop does not depend on the window's record while items
        // open and change it.
        LockedWindow w(window_record(window));
        if (!w) {
            run = OpenSequence{};
            return;
        }
        std::copy(std::begin(w->items), std::end(w->items), slots.begin());
    }
    bool first = true;
    for (; slot < kWindowSlots; ++slot) {
        const HLOCAL item = slots[static_cast<std::size_t>(slot)];
        // The copied handles may have gone stale during the loop, so record, selection and busy
        // mark are read afresh for each slot.
        if (item == 0 || !is_item_record(item) || !item_selected(item) || item_busy(item)) continue;
        const WORD kind = item_kind(item);
        if (kind == kItemDosFile && !runnable(s, item_dos_name(item))) continue;
        // The next program's window is known by the activation it takes from the desktop.
        if (continued && first && GetActiveWindow() != window) SetActiveWindow(window);
        first = false;
        // Set before the opening, because the zoom and the hooking of the program's window take
        // their item from it.
        SendMessage(window, kMsgSetCurrentItem, item, 0);
        const bool opened = open_item(s, window, item, false) != 0;

        if (opened && (kind & kStartsProgram) != 0) {
            // A program started from slot 3 stores 4. The current item stays set, as the
            // recognition of the program's window still needs it.
            run.next_slot = slot + 1;
            return;
        }
        // No program was started, so none is to be matched with this item.
        SendMessage(window, kMsgSetCurrentItem, 0, 0);
    }
    // 5. The DOS files that are no programs are offered for import.
    run = OpenSequence{};
    import_the_others(s, window);
    set_menu_states(s, window);
}

void cancel_open_sequence(DesktopState& s) { s.launch.open_sequence = OpenSequence{}; }

} // namespace ordano::desktop
