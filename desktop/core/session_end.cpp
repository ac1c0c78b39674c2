/*
 * Takes the desktop down in stages, each of which can still call the end off. shut_down runs the
 * exit dialog, the wastebasket question, close_everything and the search for other program windows
 * in that order, and a refusal at one of them returns with the desktop still running. Only after
 * the last does final_shut_down put back the printer, the playback filter, the drive and the
 * directory. may_end_session asks just the two middle questions, and release_hooks lets go of the
 * hooks without asking anything.
 */
#include "desktop/core/session_end.h"

#include "desktop/core/items/item_store.h"
#include "desktop/core/items/item_windows.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/program_entry.h"
#include "desktop/core/tracking/close_check.h"
#include "desktop/core/actions/temporary_printer.h"
#include "desktop/setup/session_dialogs.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::desktop {

namespace {

constexpr UINT kTimerOs2Poll = 1;

// 0 Cancel, 1 go on (removed or kept).
bool wastebasket_question(DesktopState& s) {
    // Called with 0 it only tells whether there is something to ask about; the call with 1 below,
    // after Yes, does the removal. No falls through to the end and keeps the waste, so only Cancel
    // stops the exit.
    if (!s.links.cf.cleanup_waste(0)) return true;
    s.last_error = kMsgWasteExpired;
    const int answer = show_message(s, s.main_window, kCaptionExit, nullptr, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) {
        const HCURSOR old = SetCursor(LoadCursor(0, IDC_WAIT));
        SetCapture(s.main_window);
        s.links.cf.cleanup_waste(1);
        ReleaseCapture();
        SetCursor(old);
    }
    return true;
}

// A window of the search program, else of the installer.
HWND other_program_window(DesktopState& s) {
    // FindWindow gets the string as a window class name. 203 is tried only when no window of class
    // 204 exists.
    for (WORD id : {WORD{204}, WORD{203}})
        if (const HWND w = FindWindow(program_string(s, id, 41).c_str(), nullptr); w != 0) return w;
    return 0;
}

void final_shut_down(DesktopState& s) {
    restore_printer(s, 0);
    if (s.os2_mode) {
        auto is_set = reinterpret_cast<WORD(WINAPI*)()>(s.platform_entries.is_playback_filter_set);
        auto set_filter = reinterpret_cast<WORD(WINAPI*)(WORD)>(s.platform_entries.set_filter);
        if (is_set() != 0) set_filter(0);
        KillTimer(s.main_window, kTimerOs2Poll);
    } else if (s.links.ui.is_playback_filter_set() != 0) {
        s.links.ui.set_filter(0, 0);
    }
    // chdir does not change the current drive, so the drive is set by its own call.
    winsys::crt::_chdrive(s.start_drive);
    if (!s.start_directory.empty()) winsys::crt::chdir(s.start_directory.c_str());
    if (!s.os2_mode) {
        INT exit_windows = 0;
        s.links.sf.gn_get_info(nullptr, nullptr, nullptr, nullptr, &exit_windows, nullptr, nullptr, nullptr);
        // This way out ends Windows itself, so the cf exit and the quit message further down are
        // not reached.
        if (s.single_task || exit_windows != 0) {
            // Zero means that a program refused to end. The help window and the libraries are then
            // left alone.
            if (ExitWindows(0, 0) != 0) {
                if (s.help_window != 0) DestroyWindow(s.help_window);
                release_run_time_libraries(s);
            }
            return;
        }
    }
    if (s.help_window != 0) DestroyWindow(s.help_window);
    s.help_window = 0;
    s.links.cf.exit();
    if (s.os2_mode) reinterpret_cast<WORD(WINAPI*)()>(s.platform_entries.release_input_hook)();
    release_run_time_libraries(s);
    s.links.ui.exit_hooks();
    // Ends the message loop; the desktop goes without ending Windows.
    PostQuitMessage(0);
}

} // namespace

bool close_everything(DesktopState& s) { return close_check(s, s.main_window); }

void shut_down(DesktopState& s) {
    enable_desktop_windows(s, s.main_window, false);
    const int result = run_exit_dialog(s, s.main_window);
    // Enabled again before the result is looked at, so that no early return leaves the desktop
    // disabled.
    enable_desktop_windows(s, s.main_window, true);
    if (result == -1) {
        show_error(s, kMsgOutOfMemory, s.main_window, kCaptionNone, nullptr, MB_ICONHAND);
        return;
    }
    if (result == 0) return;
    if (!wastebasket_question(s)) return;
    // The windows closed here stay closed even when the search below stops the exit.
    if (!close_everything(s)) return;
    if (const HWND other = other_program_window(s); other != 0) {
        char title[41] = {};
        GetWindowText(other, title, sizeof title);
        s.last_error = kMsgWindowsStillOpen;
        show_message(s, s.main_window, kCaptionWindowStillOpen, title, MB_ICONHAND);
        SetActiveWindow(other);
        return;
    }
    final_shut_down(s);
}

// The order matters: Cancel at the question returns before a single window has been closed.
bool may_end_session(DesktopState& s) { return wastebasket_question(s) && close_everything(s); }

void release_hooks(DesktopState& s) {
    if (s.os2_mode && s.platform_entries.release_input_hook != nullptr)
        reinterpret_cast<WORD(WINAPI*)()>(s.platform_entries.release_input_hook)();
    // A library handle below 32 is an error code of LoadLibrary, so the hook library is called
    // only when it was loaded.
    if (s.links.hooks >= 32) s.links.ui.exit_hooks();
}

} // namespace ordano::desktop
