#include "outside/accessories/run/run_dialog.h"

#include <algorithm>
#include <array>

#include "outside/accessories/run/run_command.h"
#include "outside/accessories/run/run_ids.h"
#include "outside/accessories/run/run_state.h"
#include "shared/hook_messages.h"

namespace ordano::outside::run {

namespace {

constexpr UINT kRestoreCheckTimer = 1;
constexpr UINT kRestoreCheckPeriod = 500;
// In OS/2 mode: the sessions that ended, as the desktop polls them.
constexpr UINT kSessionTimer = 2;
constexpr UINT kSessionPeriod = 250;

TrackedProgram* tracked_window(RunState& s, HWND window) {
    auto it = std::find_if(s.tracked.begin(), s.tracked.end(), [&](const TrackedProgram& t) { return t.window == window; });
    return it == s.tracked.end() ? nullptr : &*it;
}

std::string text(const RunState& s, int id) {
    std::array<char, 600> buffer{};
    LoadString(s.instance, static_cast<UINT>(id), buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

void come_forward_with_syntax(RunState& s) {
    if (s.showing_syntax) return;
    if (IsIconic(s.dialog)) ShowWindow(s.dialog, SW_RESTORE);
    SetActiveWindow(s.dialog);
    s.showing_syntax = true;
    MessageBox(s.dialog, text(s, kTextSyntaxSummary).c_str(), text(s, kTextSyntaxCaption).c_str(),
               MB_OK | MB_ICONASTERISK);
    s.showing_syntax = false;
}

// 1025: the window of a program RUN started ended, or was minimized.
void tracked_window_gone(RunState& s, WPARAM ended, HWND window) {
    TrackedProgram* t = tracked_window(s, window);
    if (t == nullptr) return;
    const std::string name = t->name;
    if (ended == 0) {
        t->minimized = true;
        return show_status(s, name, "minimized");
    }
    while (s.libraries.hooks.remove(window, 1, 0) != 0) {
    }
    std::erase_if(s.tracked, [&](const TrackedProgram& p) { return p.window == window; });
    show_status(s, name, "ended");
}

// 1036: an item's program now lives in another window.
void entry_follows(RunState& s, HWND window, WORD item) {
    for (TrackedProgram& t : s.tracked)
        if (t.item == item) t.window = window;
}

void collect_ended_sessions(RunState& s) {
    WORD session = 0;
    while (s.libraries.os2.queue_empty(&session) == 0) {
        auto ended = std::find_if(s.tracked.begin(), s.tracked.end(),
                                  [&](const TrackedProgram& t) { return t.session == session; });
        if (ended == s.tracked.end()) continue;
        const std::string name = ended->name;
        s.tracked.erase(ended);
        show_status(s, name, "ended");
    }
}

void check_restored(RunState& s) {
    for (TrackedProgram& t : s.tracked) {
        if (!t.minimized || t.window == 0 || IsIconic(t.window)) continue;
        t.minimized = false;
        show_status(s, t.name, "running");
    }
}

} // namespace

BOOL CALLBACK run_dialog_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    RunState& s = run_state();
    switch (message) {
    case WM_INITDIALOG:
        s.dialog = dialog;
        SendDlgItemMessage(dialog, kCommandField, EM_LIMITTEXT, 200, 0);
        s.libraries.hooks.init(dialog);
        SetTimer(dialog, kRestoreCheckTimer, kRestoreCheckPeriod, nullptr);
        if (s.os2_mode) SetTimer(dialog, kSessionTimer, kSessionPeriod, nullptr);
        return TRUE;
    case WM_COMMAND:
        if (wparam == IDOK) run_command(s);
        else if (wparam == IDCANCEL) DestroyWindow(dialog);
        else if (wparam == kCmdToggleHelp) come_forward_with_syntax(s);
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wparam) == WA_INACTIVE && s.pending.waiting) {
            const HWND other = LOWORD(lparam);
            if (other != 0 && GetWindowTask(other) != GetCurrentTask()) adopt_window(s, other);
        }
        return FALSE;
    case kMsgTrackedWindowGone:
        ReplyMessage(0);
        tracked_window_gone(s, wparam, LOWORD(lparam));
        return TRUE;
    case kMsgEntryFollows: entry_follows(s, LOWORD(lparam), HIWORD(lparam)); return TRUE;
    case kMsgReleasedWindowGone:
        while (s.libraries.hooks.remove(wparam, 1, 1) != 0) {
        }
        return TRUE;
    case WM_TIMER:
        if (wparam == kSessionTimer) collect_ended_sessions(s);
        else check_restored(s);
        return TRUE;
    case WM_CLOSE: DestroyWindow(dialog); return TRUE;
    case WM_DESTROY:
        KillTimer(dialog, kRestoreCheckTimer);
        if (s.os2_mode) KillTimer(dialog, kSessionTimer);
        s.libraries.hooks.exit();
        s.libraries.release_input_hook();
        s.dialog = 0;
        PostQuitMessage(0);
        return TRUE;
    default: return FALSE;
    }
}

} // namespace ordano::outside::run
