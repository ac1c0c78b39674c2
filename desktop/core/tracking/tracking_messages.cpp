/*
 * Follows a started program from its launch to its end. The messages handled in
 * on_tracking_message fill s.launch, and set_current_item holds the item being opened. When the
 * desktop loses the activation to another task's window, on_deactivated takes that window for the
 * program, has it zoomed to and hooked, and then clears the current item, so a launch is matched
 * only once. Afterwards the key playback starts or the paused sequences go on. In OS/2 mode the
 * window is not hooked, and poll_os2_programs finds the ends on a timer instead.
 */
#include "desktop/core/tracking/tracking_messages.h"

#include <algorithm>
#include <cstring>

#include "platform/key_passer.h"
#include "desktop/core/actions/open_request.h"
#include "desktop/core/actions/program_launcher.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/items/zoom.h"
#include "desktop/core/selection/item_selection.h"
#include "desktop/core/selection/template_creation.h"
#include "desktop/core/tracking/program_end.h"
#include "platform/platform_functions.h"

namespace ordano::desktop {

namespace {

constexpr UINT kKeyPasserPeriod = 50;
constexpr UINT kMsgCreateFromTemplates = 1049;
// Combined with the type character in the low byte: a type of 0x41 gives 0x941.
constexpr WORD kHookedApplicationType = 0x900;
constexpr std::size_t kMaxProgramName = 12;

bool playback_running(const DesktopState& s) {
    if (s.os2_mode)
        return reinterpret_cast<platform::Os2IsPlaybackFilterSet>(s.platform_entries.is_playback_filter_set)() != 0;
    return s.links.ui.is_playback_filter_set() != 0;
}

// The playback into `target` (the active window when 0).
void start_playback(DesktopState& s, HWND target) {
    // Cleared first, so that one request starts at most one playback.
    s.launch.playback_wanted = false;
    if (s.os2_mode) {
        if (!playback_running(s)) reinterpret_cast<platform::Os2SetFilter>(s.platform_entries.set_filter)(1);
        return;
    }
    if (target == 0) target = GetActiveWindow();
    if (!playback_running(s)) s.links.ui.set_filter(1, target);
}

void continue_sequences(DesktopState& s) {
    LaunchState& l = s.launch;
    // Posted, not sent, so that the handler now running finishes before the next item opens.
    if (template_sequence_active(s)) PostMessage(s.template_run.target, kMsgCreateFromTemplates, 0, 0);
    if (l.open_sequence.active) {
        // Tells open_selected_items to resume at its stored slot; without it the same message
        // would start a new run.
        l.open_sequence.continued = true;
        PostMessage(l.open_sequence.window, kMsgOpenSelected, 0, 0);
    }
}

void zoom_to_program(DesktopState& s, HWND program) {
    const HLOCAL item = s.current_item;
    const HWND holder = item_holder(item);
    if (holder == 0 || !IsWindow(holder) || !IsWindow(program)) return;
    POINT centre = item_icon_centre(holder, item);
    ClientToScreen(holder, &centre);
    RECT to;
    GetWindowRect(program, &to);
    // The zoom starts from an empty rectangle at the centre of the icon.
    zoom_screen(RECT{centre.x, centre.y, centre.x, centre.y}, to);
}

void hook_program_window(DesktopState& s, HWND program) {
    const HLOCAL item = s.current_item;
    LaunchState& l = s.launch;
    // Items of these kinds stay busy until the program's end is reported. The other kinds are not
    // followed, so their busy mark is cleared below at once.
    if ((item_kind(item) & (kItemDocument | kItemService | kItemPrinter)) != 0) {
        // The program's own top-level window, never one of the desktop's.
        for (HWND up = GetParent(program); up != 0 && GetWindowTask(up) != GetCurrentTask(); up = GetParent(up))
            program = up;
        s.actions.add_application_hook(program, item, l.program_name.c_str(), l.switch_flags, l.activate ? 1 : 0,
                                       static_cast<WORD>(kHookedApplicationType | static_cast<BYTE>(l.application_type)));
        // item_program_runs and the close check later judge by this window whether the program
        // still runs.
        set_item_opened(item, program);
    } else if (is_item_record(item)) {
        set_item_busy(item, false);
        repaint_item(item_holder(item), item);
    }
    // The wish applies to one launch only.
    l.activate = false;
}

void window_replaced(DesktopState& s, HWND window, HWND replacement, HLOCAL item) {
    // The new window has gone already, which counts as the end of the program.
    if (!IsWindow(replacement)) {
        on_program_ended(s, window, 1, replacement, item);
        return;
    }
    if (s.launch.adopt_next_window) {
        // Zoom and hook both read the current item, so it is cleared only after them.
        SendMessage(window, kMsgZoomToProgram, replacement, 0);
        SendMessage(window, kMsgHookProgramWindow, replacement, 0);
        SendMessage(window, kMsgSetCurrentItem, 0, 0);
        if (replacement != s.accelerator_window) SetActiveWindow(replacement);
    }
    // Reset even when nothing was adopted: the request covers only the next replacement.
    s.launch.adopt_next_window = false;
}

void key_passer_timer(DesktopState& s, HWND window, bool start) {
    if (start) {
        // If no timer could be had the flag stays false; otherwise the sequences would wait for
        // ticks that never come.
        s.launch.key_passer_timer = SetTimer(window, kTimerKeyPasser, kKeyPasserPeriod, nullptr) != 0;
        return;
    }
    KillTimer(window, kTimerKeyPasser);
    s.launch.key_passer_timer = false;
}

void on_key_passer_timer(DesktopState& s, HWND window) {
    // Not delivered yet: the timer keeps running and the next tick asks again.
    if (!platform::key_passer_delivered()) return;
    KillTimer(window, kTimerKeyPasser);
    // A tick may still be in the queue after the timer was stopped; with the flag down it must not
    // continue anything.
    if (!s.launch.key_passer_timer) return;
    s.launch.key_passer_timer = false;
    SendMessage(window, kMsgContinueSequences, 0, 0);
}

// OS/2 mode: the sessions that ended, and the run-or-activate programs minimized or gone.
void poll_os2_programs(DesktopState& s) {
    // Nothing is lost by leaving here, as the ended sessions stay queued for a later tick.
    if (playback_running(s)) return;
    auto& programs = s.launch.os2_programs;
    // To the item's window; one in no window (or whose window went) to the main window.
    const auto report = [&s](HLOCAL item) {
        // Item 0 belongs to an entry whose end was reported before, so a program is not reported
        // twice.
        if (item == 0 || !is_item_record(item)) return;
        const HWND holder = item_holder(item);
        SendMessage(holder != 0 && IsWindow(holder) ? holder : s.main_window, kMsgProgramEnded, 1,
                    MAKELPARAM(0, item));
    };
    WORD session = 0;
    const auto queue_empty = reinterpret_cast<platform::Os2IsQueueEmpty>(s.platform_entries.is_queue_empty);
    while (queue_empty(&session) == 0) {
        // The items are copied out and the entries erased before any report, because a report runs
        // other handlers while the list would still be walked.
        std::vector<HLOCAL> ended;
        for (const Os2Program& p : programs)
            if (p.session == session) ended.push_back(p.item);
        std::erase_if(programs, [session](const Os2Program& p) { return p.session == session; });
        for (HLOCAL item : ended) report(item);
    }
    for (std::size_t i = 0; i < programs.size();) {
        Os2Program& p = programs[i];
        // Programs without this flag end only through the session queue above.
        if ((p.switch_flags & kSwitchRunOrActivate) == 0) {
            ++i;
            continue;
        }
        const HWND shown = program_window(p.name, s.os2_mode);
        const bool as_window = (p.switch_flags & kSwitchFoundAsWindow) != 0;
        const bool in_list = (p.switch_flags & kSwitchFoundInOs2List) != 0;
        // Flags 3 (1 + 2) with no window left means the program is gone; flags 5 (1 + 4) with an
        // iconic window means it was minimized. Both entries are dropped and reported.
        if ((shown == 0 && as_window) || (shown != 0 && IsIconic(shown) && (as_window || in_list))) {
            // Taken before the erase, which leaves p invalid. The index stays, since the next
            // entry has moved into this place.
            const HLOCAL item = p.item;
            programs.erase(programs.begin() + static_cast<std::ptrdiff_t>(i));
            report(item);
            continue;
        }
        // Reached when neither found flag is set. The entry stays in the list with item 0, so its
        // session is still known but its end reports nothing more.
        if (shown != 0 && IsIconic(shown) && p.item != 0) {
            const HLOCAL item = p.item;
            p.item = 0;
            report(item);
        }
        ++i;
    }
}

} // namespace

void set_current_item(DesktopState& s, HLOCAL item) {
    s.current_item = item;
    // Clearing the item also forgets the launch data; the empty program name keeps on_deactivated
    // from matching a later window.
    if (item != 0) return;
    s.launch.program_name.clear();
    s.launch.switch_flags = 0;
    s.launch.application_type = 0;
}

// Runs when the desktop loses the activation. A window of another task counts as the started
// program only while a current item and a program name are both set. With no window, or another
// task's, the launch is over in any case.
void on_deactivated(DesktopState& s, HWND window, HWND active) {
    LaunchState& l = s.launch;
    // 1. The started program's window.
    if (active != 0 && IsWindow(active) && GetWindowTask(active) != GetCurrentTask() && s.current_item != 0 &&
        !l.program_name.empty()) {
        if (!s.os2_mode) {
            SendMessage(window, kMsgZoomToProgram, active, 0);
            SendMessage(window, kMsgHookProgramWindow, active, 0);
        } else {
            // 3. In OS/2 mode the program's window is not known: the zoom ends on the desktop's.
            SendMessage(window, kMsgZoomToProgram, window, 0);
        }
        SendMessage(window, kMsgSetCurrentItem, 0, 0);
    }
    // 2. The launch is over: keys, or the next item. The desktop's own boxes
    // and dialogs taking the activation end no launch and continue nothing.
    if (active != 0 && IsWindow(active) && GetWindowTask(active) == GetCurrentTask()) return;
    // From here on a playback request starts at once instead of being kept for later.
    if (l.in_progress) l.in_progress = false;
    // Posted: the program waits for this activation to be answered before it takes keys.
    if (l.playback_wanted) PostMessage(window, kMsgStartPlayback, 0, MAKELPARAM(active, 0));
    else if (!l.keys_pending && !l.key_passer_timer) continue_sequences(s);
}

// False leaves the message to the caller. `result` is 0 unless a case sets it.
bool on_tracking_message(DesktopState& s, HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                         LRESULT& result) {
    LaunchState& l = s.launch;
    result = 0;
    switch (message) {
    case kMsgProgramEnded:
        on_program_ended(s, window, wparam, static_cast<HWND>(LOWORD(lparam)), static_cast<HLOCAL>(HIWORD(lparam)));
        return true;
    case kMsgOpenRequest: on_open_request(s, window, wparam, lparam); return true;
    case kMsgRecordProgram: {
        const auto* name = reinterpret_cast<LPCSTR>(lparam);
        // Reads at most 12 characters, so a full-length name needs no terminator; a null pointer
        // gives an empty name.
        l.program_name = name != nullptr ? std::string(name, strnlen(name, kMaxProgramName)) : std::string();
        l.switch_flags = wparam;
        return true;
    }
    case kMsgSelectOs2Session:
        if (s.os2_mode) result = reinterpret_cast<platform::Os2SelectSession>(s.platform_entries.select_session)(wparam);
        return true;
    case kMsgPlaybackRequested:
        // During a launch the keys would reach the wrong window, so the request is kept until
        // on_deactivated sees the activation go.
        if (l.in_progress) l.playback_wanted = true;
        else start_playback(s, GetActiveWindow());
        return true;
    case kMsgWindowFollows: {
        const HLOCAL item = static_cast<HLOCAL>(HIWORD(lparam));
        // The handle may have been freed since the message was made, hence the check.
        if (is_item_record(item)) set_item_opened(item, static_cast<HWND>(LOWORD(lparam)));
        return true;
    }
    case kMsgKeysPending: l.keys_pending = wparam != 0; return true;
    case kMsgLaunchInProgress:
        l.in_progress = wparam != 0;
        // Recorded only at the start of a launch. The message that ends it leaves the value for
        // hook_program_window to use.
        if (l.in_progress) l.activate = LOWORD(lparam) != 0;
        return true;
    case kMsgContinueSequences:
        // Both waits must be over; whichever ends last lets the sequences go on.
        if (!l.keys_pending && !l.key_passer_timer) continue_sequences(s);
        return true;
    case kMsgIsLaunchInProgress: result = l.in_progress ? 1 : 0; return true;
    case kMsgZoomToProgram: zoom_to_program(s, wparam); return true;
    case kMsgHookProgramWindow: hook_program_window(s, wparam); return true;
    case kMsgForgetWindow:
        // Each call takes one item's hook off the window, and 0 says that none is left.
        while (s.actions.remove_application_hook(wparam, 1, 1) != 0) {
        }
        return true;
    case kMsgWindowReplaced:
        window_replaced(s, window, static_cast<HWND>(LOWORD(lparam)), static_cast<HLOCAL>(HIWORD(lparam)));
        return true;
    case kMsgStartPlayback:
        // wParam 0 starts the playback in any case, other values only while a request is still
        // waiting.
        if (wparam == 0 || l.playback_wanted) start_playback(s, static_cast<HWND>(LOWORD(lparam)));
        return true;
    case kMsgApplicationType: l.application_type = static_cast<char>(wparam); return true;
    case kMsgAdoptNextWindow: l.adopt_next_window = true; return true;
    case kMsgKeyPasserTimer: key_passer_timer(s, window, wparam != 0); return true;
    case WM_TIMER:
        // Ids other than the two fixed ones are item handles, set by on_program_ended for its
        // follow-up.
        if (wparam == kTimerOs2Poll && s.os2_mode) poll_os2_programs(s);
        else if (wparam == kTimerKeyPasser) on_key_passer_timer(s, window);
        else on_item_timer(s, window, static_cast<HLOCAL>(wparam));
        return true;
    default: return false;
    }
}

} // namespace ordano::desktop
