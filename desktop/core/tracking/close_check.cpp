/*
 * Decides whether an item window, or with the main window the whole desktop, may close. The
 * running programs are checked first and the windows opened from the items are sent WM_CLOSE only
 * afterwards, so a program still running refuses before this pass has closed a window. Refusals
 * over a known item go through still_open, which names the program and brings it forward.
 */
#include "desktop/core/tracking/close_check.h"

#include "desktop/core/items/item_store.h"
#include "desktop/core/items/item_windows.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/selection/item_selection.h"
#include "desktop/core/tracking/program_end.h"
#include "platform/platform_functions.h"

namespace ordano::desktop {

namespace {

constexpr WORD kCaptionClosing = 601;

// 449 over the window, naming the program's window (or the item), which comes forward.
bool still_open(DesktopState& s, HWND window, HLOCAL item) {
    char name[41] = {};
    const HWND program = item_opened(item);
    if (program != 0 && IsWindow(program)) GetWindowText(program, name, sizeof name);
    // No live window, or one without a title: the item's own title names it instead.
    if (name[0] == '\0') lstrcpyn(name, item_title(item).c_str(), sizeof name);
    show_error(s, kMsgWindowsStillOpen, window, kCaptionWindowStillOpen, name, MB_ICONHAND);
    activate_item_program(s, item);
    // The constant false lets callers return this call directly as their refusal.
    return false;
}

// A program the desktop follows whose item lies in no window (opened for another program).
bool programs_without_window_pass(DesktopState& s) {
    if (s.os2_mode) {
        // Only the first entry is looked at, since one program is enough to refuse.
        if (s.launch.os2_programs.empty()) return true;
        const Os2Program& first = s.launch.os2_programs.front();
        if (first.item != 0 && is_item_record(first.item)) return still_open(s, s.main_window, first.item);
        // An entry whose item is 0 or gone has no name to show, so its session is selected
        // directly.
        show_error(s, kMsgWindowsStillOpen, s.main_window, kCaptionClosing, nullptr, MB_ICONHAND);
        reinterpret_cast<platform::Os2SelectSession>(s.platform_entries.select_session)(first.session);
        return false;
    }
    WORD cursor = 0;
    // The cursor is 0 both at the start and at the end of the list, so the test has to follow the
    // call.
    do {
        const HLOCAL item = s.actions.next_task_file(&cursor);
        if (item != 0 && is_item_record(item) && item_holder(item) == 0) return still_open(s, s.main_window, item);
    } while (cursor != 0);
    return true;
}

} // namespace

bool close_check(DesktopState& s, HWND window) {
    const bool main = window == s.main_window;
    // 1.
    if (main && !programs_without_window_pass(s)) return false;
    // 2. Programs started for its items.
    const WORD program_kinds = main ? (kItemDocument | kItemService) : kItemDocument;
    for (HLOCAL item : window_items(window)) {
        if (!item_busy(item) || (item_kind(item) & program_kinds) == 0) continue;
        if (item_program_runs(s, item)) return still_open(s, window, item);
        // Busy, but its program is gone: the mark is stale and is cleared, and the item does not
        // hold up the close.
        set_item_busy(item, false);
        repaint_item(window, item);
    }
    // 3. The windows opened from its items close first.
    for (HLOCAL item : window_items(window)) {
        if (!item_busy(item) || (item_kind(item) & kMaskOpensWindow) == 0) continue;
        const HWND opened = item_opened(item);
        // An answer of 1 to WM_CLOSE means that the window refused. Windows closed earlier in this
        // loop stay closed.
        if (opened != 0 && IsWindow(opened) && SendMessage(opened, WM_CLOSE, 0, 0) == 1) return false;
    }
    // 4.
    if (!main) close_item_window(s, window);
    // The main window is not closed here; what follows is left to the caller.
    return true;
}

} // namespace ordano::desktop
