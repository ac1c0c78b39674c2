#include "desktop/core/tracking/program_end.h"

#include <algorithm>
#include <optional>

#include "desktop/core/actions/open_item.h"
#include "desktop/core/actions/temporary_printer.h"
#include "desktop/core/commands/menu_states.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/items/zoom.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/selection/drag_and_drop.h"
#include "desktop/core/selection/item_selection.h"
#include "desktop/core/tracking/new_file_scan.h"
#include "platform/platform_functions.h"

namespace ordano::desktop {

namespace {

constexpr WORD kCaptionClosing = 601;
constexpr WORD kMsgIncorrectInformation = 340;
constexpr WORD kCaptionTemplates = 223;
constexpr UINT kFollowUpDelay = 50;

bool playback_running(const DesktopState& s) {
    if (s.os2_mode)
        return reinterpret_cast<platform::Os2IsPlaybackFilterSet>(s.platform_entries.is_playback_filter_set)() != 0;
    return s.links.ui.is_playback_filter_set() != 0;
}

RECT icon_point_on_screen(HWND holder, HLOCAL item) {
    POINT centre = item_icon_centre(holder, item);
    ClientToScreen(holder, &centre);
    return RECT{centre.x, centre.y, centre.x, centre.y};
}

// The document closed in the filing library: by its window's place while it
// lies in one, else by the reference kept at its start (a record in no
// window, or one whose window went).
void close_document(DesktopState& s, HLOCAL item, HWND holder) {
    auto& kept = s.launch.opened_documents;
    const auto found = kept.find(item);
    std::optional<ObjectReference> document;
    if (found != kept.end()) {
        document = found->second;
        kept.erase(found);
    }
    if (holder != 0 && IsWindow(holder)) {
        if (item_location(item) == 0) return;
        document = item_reference(holder, item);
    }
    if (!document) return;
    if (!s.links.cf.close_doc(&*document)) {
        s.last_error = s.links.cf.get_error();
        const HWND owner = holder != 0 && IsWindow(holder) ? holder : s.main_window;
        show_message(s, owner, kCaptionClosing, item_title(item).c_str(), MB_ICONHAND);
    }
    SetCursor(LoadCursor(0, IDC_ARROW));
    ShowCursor(TRUE);
}

// The item back in its window (when it lies in one); its document closed.
void item_came_back(DesktopState& s, HLOCAL item, const RECT& program_rect, bool keep_busy) {
    const HWND holder = item_holder(item);
    const WORD kind = item_kind(item);
    if (holder != 0) {
        zoom_screen(program_rect, icon_point_on_screen(holder, item));
        set_item_opened(item, 0);
        if (!keep_busy) {
            set_item_busy(item, false);
            if (kind == kItemDocument) select_item(s, holder, item, true);
            repaint_item(holder, item);
            set_menu_states(s, holder);
            SetFocus(holder);
        }
    }
    if (kind == kItemDocument) close_document(s, item, holder);
}

} // namespace

void on_program_ended(DesktopState& s, HWND window, WPARAM ended, HWND program, HLOCAL item) {
    // 1. A minimized window that is gone meanwhile says nothing.
    if (program != 0 && ended == 0 && !IsWindow(program)) return;
    // The zoom back starts at the program's window; without one (OS/2 mode, or
    // gone already) at the desktop window, as the recognition's zoom ended.
    RECT program_rect{};
    GetWindowRect(program != 0 && IsWindow(program) ? program : window, &program_rect);
    // 2. The program goes on at once.
    if (InSendMessage()) ReplyMessage(0);
    if (const HWND carrying = GetCapture(); s.drag.carrying() && carrying != 0 && window_record(carrying) != 0)
        cancel_carrying(s, carrying);
    // 3. The follow-up after a pause, or at once.
    const bool timed = !s.os2_mode && is_item_record(item) &&
                       SetTimer(window, static_cast<UINT>(item), kFollowUpDelay, nullptr) != 0;
    // 4. Every item the program had.
    std::vector<HLOCAL> items;
    if (is_item_record(item)) items.push_back(item);
    if (!s.os2_mode && program != 0)
        while (const HLOCAL next = s.actions.remove_application_hook(program, ended, 0))
            if (std::find(items.begin(), items.end(), next) == items.end()) items.push_back(next);
    bool vanished = false;
    for (HLOCAL each : items) {
        if (!is_item_record(each)) continue;
        const bool follows_later = timed && each == item;
        const HWND holder = item_holder(each);
        // Its window went while the program ran (not through its close): the
        // record is all that is left of it.
        if (holder != 0 && !IsWindow(holder)) {
            vanished = true;
            if (item_kind(each) == kItemDocument) close_document(s, each, holder);
            if (!follows_later) LocalFree(each);
            continue;
        }
        item_came_back(s, each, program_rect, follows_later);
        if (follows_later) continue;
        // A record made only for the start goes as the follow-up lets it go.
        if (holder == 0) LocalFree(each);
        else if (each == item) run_new_file_scan(s, holder, each);
    }
    // 5. The printer it needed.
    restore_printer(s, s.os2_mode ? item : 0);
    if (vanished) show_error(s, kMsgIncorrectInformation, s.main_window, kCaptionTemplates, nullptr, MB_ICONEXCLAMATION);
}

void on_item_timer(DesktopState& s, HWND window, HLOCAL item) {
    if (playback_running(s)) return;
    KillTimer(window, static_cast<UINT>(item));
    if (!is_item_record(item)) return;
    const HWND holder = item_holder(item);
    // Freed meanwhile (a Refresh) and the handle given to another record.
    if (holder != 0 && IsWindow(holder) && !window_holds(holder, item)) return;
    if (holder == 0 || !IsWindow(holder)) {
        LocalFree(item);
        return;
    }
    set_item_busy(item, false);
    if (item_kind(item) == kItemDocument) select_item(s, holder, item, true);
    repaint_item(holder, item);
    set_menu_states(s, holder);
    SetFocus(holder);
    run_new_file_scan(s, holder, item);
    UpdateWindow(holder);
}

bool item_program_runs(const DesktopState& s, HLOCAL item) {
    const HWND opened = item_opened(item);
    if (!s.os2_mode || opened != 0) return opened != 0 && IsWindow(opened);
    return std::any_of(s.launch.os2_programs.begin(), s.launch.os2_programs.end(),
                       [item](const Os2Program& p) { return p.item == item; });
}

void activate_item_program(DesktopState& s, HLOCAL item, bool restore_iconic) {
    const HWND opened = item_opened(item);
    if (opened != 0 && IsWindow(opened)) {
        if (restore_iconic && IsIconic(opened)) SendMessage(opened, WM_SYSCOMMAND, SC_RESTORE, 0);
        SetActiveWindow(opened);
        return;
    }
    if (!s.os2_mode) return;
    for (const Os2Program& p : s.launch.os2_programs)
        if (p.item == item) {
            reinterpret_cast<platform::Os2SelectSession>(s.platform_entries.select_session)(p.session);
            return;
        }
}

} // namespace ordano::desktop
