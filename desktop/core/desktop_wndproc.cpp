/*
 * One window procedure serves the main window and the other desktop windows, told apart by
 * comparing with main_window. It holds little logic itself: each message is unpacked and handed to
 * the layout, selection, command, help or tracking code, with the shared desktop state passed
 * along. Messages without a case of their own are offered to the tracking code before they reach
 * DefWindowProc. Activation also moves the DOS current drive and directory to the window's own, so
 * these follow the user from window to window.
 */
#include "desktop/core/desktop_wndproc.h"

#include <cstring>
#include <string>

#include "desktop/core/actions/object_notices.h"
#include "desktop/core/actions/temporary_printer.h"
#include "desktop/core/commands/command_dispatch.h"
#include "desktop/core/commands/window_titles.h"
#include "desktop/core/desktop_build.h"
#include "desktop/core/help/help_commands.h"
#include "desktop/core/help/help_topics.h"
#include "desktop/core/items/item_fill.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/items/item_view.h"
#include "desktop/core/items/item_windows.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/program_entry.h"
#include "desktop/core/selection/selection_input.h"
#include "desktop/core/selection/template_creation.h"
#include "desktop/core/session_end.h"
#include "desktop/core/tracking/close_check.h"
#include "desktop/core/tracking/open_sequence.h"
#include "desktop/core/tracking/tracking_messages.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::desktop {

namespace {

// Numbers above WM_USER (1024), so they do not collide with system messages.
enum PrivateMessage : UINT {
    kMsgDirectoryQuery = 1026,
    kMsgWindowTableAdd = 1031,
    kMsgWindowTableRemove = 1032,
    kMsgActivateMain = 1035,
    kMsgCreateFromTemplates = 1049,
    kMsgGetCurrentItem = 1052,
};

// The main window's title once the user first acts in it.
void end_title_pending(DesktopState& s, HWND window) {
    // Works once: the first key, menu selection or left click in the main window clears the flag,
    // and later calls return here.
    if (window != s.main_window || !s.title_pending) return;
    s.title_pending = false;
    set_title_and_view_marks(s, window);
}

void activated(DesktopState& s, HWND window) {
    std::string directory = window_directory(s, window);
    // Only a directory with a drive is followed; a window whose text is empty or has no colon in
    // second place leaves drive and directory as they were.
    if (directory.size() >= 2 && directory[1] == ':') {
        std::vector<char> dos(directory.begin(), directory.end());
        dos.push_back('\0');
        AnsiUpper(dos.data());
        // DOS expects the OEM character set, so the path is converted in place before it goes to
        // the runtime.
        AnsiToOem(dos.data(), dos.data());
        // The runtime counts drives from 1, so "C:" gives 3. The drive is set separately because
        // chdir changes the directory of a drive but not the current drive.
        winsys::crt::_chdrive(std::toupper(static_cast<unsigned char>(dos[0])) - 'A' + 1);
        winsys::crt::chdir(dos.data());
    }
    s.accelerator_window = window;
    SetFocus(window);
}

// Answers with the window in the low word and 1 in the high word when the path is this window's
// directory, letter case ignored; otherwise 0.
LRESULT directory_query(DesktopState& s, HWND window, LPCSTR path) {
    if (path == nullptr) return 0;
    return lstrcmpi(window_directory(s, window).c_str(), path) == 0 ? MAKELRESULT(window, 1) : 0;
}

void icon_spacing_changed(DesktopState& s) {
    read_icon_grid(s, true);
    // Posted rather than sent, so each window rearranges its icons in its own turn, with the new
    // grid already in the state.
    for (HWND w : s.window_table.used()) PostMessage(w, WM_COMMAND, kCmdArrangeIcons, 0);
}

} // namespace

LRESULT CALLBACK DESKTOPWNDPROC(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    DesktopState& s = desktop_state();
    // After the program's end the libraries are gone: windows left to destroy only go.
    if (s.links.filing < 32) return DefWindowProc(hwnd, message, wparam, lparam);
    switch (message) {
    case WM_CREATE:
        s.drag = DragState{};
        // The record must be attached before later messages look it up through the window.
        attach_window_record(s, hwnd);
        return 0;
    case WM_DESTROY:
        if (hwnd == s.main_window) release_hooks(s);
        return DefWindowProc(hwnd, message, wparam, lparam);
    case WM_SIZE: {
        lay_out(s, hwnd, false);
        set_scroll_range(hwnd, wparam, LOWORD(lparam), HIWORD(lparam));
        return 0;
    }
    case WM_ACTIVATE:
        if (wparam != WA_INACTIVE) activated(s, hwnd);
        else on_deactivated(s, hwnd, static_cast<HWND>(LOWORD(lparam)));
        return DefWindowProc(hwnd, message, wparam, lparam);
    case WM_PAINT: paint_items(s, hwnd); return 0;
    case WM_CLOSE:
        // Closing the main window ends the program; any other window answers 0 when close_check
        // agrees and 1 when it does not.
        if (hwnd == s.main_window) shut_down(s);
        else return close_check(s, hwnd) ? 0 : 1;
        return 0;
    case WM_QUERYENDSESSION: return may_end_session(s) ? 1 : 0;
    case WM_ENDSESSION:
        // Zero means the session goes on after all, so printer and hooks stay. When it does end,
        // WM_DESTROY may not arrive, hence the release here too.
        if (wparam != 0) {
            restore_printer(s, 0);
            release_hooks(s);
        }
        return 0;
    case WM_WININICHANGE:
        // The text names the changed WIN.INI section and is matched with exact case; a null
        // pointer is ignored.
        if (lparam != 0 && std::strcmp(reinterpret_cast<LPCSTR>(lparam), "Desktop") == 0) icon_spacing_changed(s);
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        ask_window_topic(s, hwnd);
        // Still passed on, or the title bar and frame would no longer respond to the mouse.
        return DefWindowProc(hwnd, message, wparam, lparam);
    case WM_KEYDOWN:
        end_title_pending(s, hwnd);
        if (on_key_down(s, hwnd, wparam)) return 0;
        return DefWindowProc(hwnd, message, wparam, lparam);
    case WM_MENUSELECT:
        end_title_pending(s, hwnd);
        // Takes the focus from an open rename field when the user goes to the menu.
        if (s.rename_edit != 0) SetFocus(hwnd);
        post_menu_topic(s, hwnd, wparam, lparam);
        return DefWindowProc(hwnd, message, wparam, lparam);
    case WM_LBUTTONDOWN:
        end_title_pending(s, hwnd);
        on_left_button_down(s, hwnd, wparam, MAKEPOINT(lparam));
        return 0;
    case WM_LBUTTONDBLCLK: on_left_button_double_click(s, hwnd, MAKEPOINT(lparam)); return 0;
    case WM_LBUTTONUP: on_left_button_up(s, hwnd, wparam, MAKEPOINT(lparam)); return 0;
    case WM_MOUSEMOVE: on_mouse_move(s, hwnd, wparam, MAKEPOINT(lparam)); return 0;
    case WM_CHAR: on_char(s, hwnd, wparam); return 0;
    case WM_RBUTTONDBLCLK: return 0;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command itself, so in os2_mode 0xF063 is masked to
        // 0xF060, which is SC_CLOSE. The close is posted as WM_CLOSE and so passes through
        // close_check.
        if (hwnd != s.main_window && (s.os2_mode ? (wparam & 0xFFF0) : wparam) == SC_CLOSE) {
            PostMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        }
        return DefWindowProc(hwnd, message, wparam, lparam);
    case WM_VSCROLL: scroll_vertically(hwnd, wparam, static_cast<INT>(LOWORD(lparam))); return 0;
    case WM_COMMAND: return dispatch_command(s, hwnd, wparam, lparam);
    case kMsgDirectoryQuery: return directory_query(s, hwnd, reinterpret_cast<LPCSTR>(lparam));
    case kMsgArrivalNotice: return on_arrival_notice(s, hwnd, wparam, lparam);
    case kMsgDepartureNotice: return on_departure_notice(s, lparam);
    case kMsgWindowTableAdd:
        if (IsWindow(wparam)) s.window_table.add(wparam);
        return 0;
    // No IsWindow test as for adding: a window that is already gone must still leave the table.
    case kMsgWindowTableRemove: s.window_table.remove(wparam); return 0;
    case kMsgActivateMain:
        if (IsWindowVisible(s.main_window)) SetActiveWindow(s.main_window);
        return 0;
    case kMsgOpenSelected: open_selected_items(s, hwnd); return 0;
    case kMsgCreateFromTemplates: create_from_templates(s, hwnd, wparam, lparam); return 0;
    case kMsgHelpContext: s.help_context = wparam; return 0;
    case kMsgSetCurrentItem: set_current_item(s, wparam); return 0;
    case kMsgGetCurrentItem: return s.current_item;
    default: {
        LRESULT result = 0;
        // The tracking code fills result only for the caller to return when it reports the message
        // as its own.
        if (on_tracking_message(s, hwnd, message, wparam, lparam, result)) return result;
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
    }
}

} // namespace ordano::desktop
