/*
 * Runs the help window from opening to destruction, with its state in help_window and help_pane of
 * the desktop state. Opening creates the frame, whose WM_CREATE adds an edit control and asks a
 * desktop window for its topic; the answer comes back as a posted command that loads and shows the
 * text. The frame keeps the keyboard focus itself and turns keys into scroll requests for the edit
 * control. Destruction resets the shared state, so the next window starts empty.
 */
#include "desktop/core/help/help_window.h"

#include <string>

#include "desktop/core/help/help_commands.h"
#include "desktop/core/help/help_text.h"
#include "desktop/core/message_routine.h"

namespace ordano::desktop {

namespace {

constexpr UINT kMsgWindowTableAdd = 1031;
constexpr UINT kMsgWindowTableRemove = 1032;
constexpr WORD kTitleString = 225;
constexpr WORD kClassString = 202;
constexpr int kTextControlId = 1;
constexpr DWORD kHelpWindowStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX;
constexpr DWORD kTextControlStyle = WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL;

// F1 counts only where the user looks at the desktop: its windows, its
// dialogs and boxes; not a drag or the copy mode in progress.
bool may_open(const DesktopState& s) {
    if (s.drag.carrying()) return false;
    const HWND active = GetActiveWindow();
    return s.window_table.contains(active) || (active != 0 && GetWindowTask(active) == GetCurrentTask());
}

// Runs inside CreateWindow, before open_help_window has stored the handle in help_window.
void created(DesktopState& s, HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    HelpPane& pane = s.help_pane;
    pane.text_control = CreateWindow("edit", "", kTextControlStyle, 0, 0, client.right, client.bottom, hwnd,
                                     static_cast<HMENU>(kTextControlId), s.program, nullptr);
    // Class cursors are shared: every edit control shows the arrow while help is open.
    if (pane.text_control != 0)
        pane.saved_cursor = SetClassWord(pane.text_control, GCW_HCURSOR, LoadCursor(0, IDC_ARROW));
    const HWND asked = s.message_owner != 0 ? s.message_owner : GetActiveWindow();
    // Posted, not sent: the window asked answers only when help_window is nonzero, and that is set
    // after CreateWindow returns.
    if (asked != 0) PostMessage(asked, WM_COMMAND, kCmdHelpContextAgain, 0);
}

// A parent gets WM_DESTROY before its children go, so the edit control still exists here and its
// class cursor can be put back through it.
void destroyed(DesktopState& s, HWND hwnd) {
    SendMessage(s.main_window, kMsgWindowTableRemove, hwnd, 0);
    HelpPane& pane = s.help_pane;
    if (pane.text_control != 0 && IsWindow(pane.text_control))
        SetClassWord(pane.text_control, GCW_HCURSOR, pane.saved_cursor);
    // This also sets shown_topic back to 0, so a topic shown before closing is loaded again in the
    // next window.
    pane = HelpPane{};
    s.help_window = 0;
    // Its handle may soon name another window.
    if (s.accelerator_window == hwnd) s.accelerator_window = 0;
}

// The whole value is compared, but the low word alone picks the resource. A topic without a text
// leaves the previous text standing, while topic 0 clears it.
void show_topic(DesktopState& s, DWORD topic) {
    HelpPane& pane = s.help_pane;
    if (topic == pane.shown_topic) return;
    // Remembered even without a text, so that asking again changes nothing.
    pane.shown_topic = topic;
    if (LOWORD(topic) == 0) {
        SetWindowText(pane.text_control, "");
        return;
    }
    if (const auto text = load_topic_text(s.help, LOWORD(topic))) SetWindowText(pane.text_control, text->c_str());
}

// Returns true when the key was used; other keys go on to DefWindowProc.
bool key_down(const DesktopState& s, HWND hwnd, WPARAM key) {
    WPARAM request = 0;
    switch (key) {
    case VK_UP: request = SB_LINEUP; break;
    case VK_DOWN: request = SB_LINEDOWN; break;
    case VK_PRIOR: request = SB_PAGEUP; break;
    case VK_NEXT: request = SB_PAGEDOWN; break;
    case VK_ESCAPE: DestroyWindow(hwnd); return true;
    default: return false;
    }
    SendMessage(s.help_pane.text_control, WM_VSCROLL, request, 0);
    return true;
}

} // namespace

void open_help_window(DesktopState& s) {
    if (!may_open(s)) return;
    if (s.help_window != 0) {
        SetFocus(s.help_window);
        return;
    }
    const std::string title = language_string(s, kTitleString, 41);
    const std::string class_name = program_string(s, kClassString, 21);
    if (title.empty() || class_name.empty()) return;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // The pane takes the right third, with 15 pixels free above and below: on a 640 by 480 screen
    // it starts at x 426, y 15 and is 213 wide and 450 high.
    const HWND window = CreateWindow(class_name.c_str(), title.c_str(), kHelpWindowStyle, width * 4 / 6, 15,
                                     width / 3, height - 30, s.main_window, 0, s.program, nullptr);
    if (window == 0) return;
    // Stored only after creation has succeeded, so a failed attempt leaves help closed and F1 can
    // try again.
    s.help_window = window;
    s.accelerator_window = window;
    SendMessage(s.main_window, kMsgWindowTableAdd, window, 0);
}

LRESULT CALLBACK HELPWNDPROC(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    DesktopState& s = desktop_state();
    switch (message) {
    case WM_CREATE: created(s, hwnd); return 0;
    case WM_SIZE:
        MoveWindow(s.help_pane.text_control, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
        return 0;
    case WM_KEYDOWN:
        if (key_down(s, hwnd, wparam)) return 0;
        break;
    case WM_COMMAND:
        // In this message layout the notification code is the high word of lParam. Handing the
        // focus back keeps the arrow and page keys coming to key_down.
        if (wparam == kTextControlId && HIWORD(lparam) == EN_SETFOCUS) {
            SetFocus(hwnd); // the text is read, never edited
            return 0;
        }
        if (wparam == kCmdHelpAlive) {
            // ReplyMessage releases the sending task at once, before this procedure returns.
            ReplyMessage(kCmdHelpAlive);
            return kCmdHelpAlive;
        }
        if (wparam == kCmdHelpTopic) {
            show_topic(s, static_cast<DWORD>(lparam));
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of the command itself, so they are masked off before
        // comparing.
        if ((wparam & 0xFFF0) == SC_CLOSE) {
            DestroyWindow(hwnd);
            return 0;
        }
        break;
    case WM_DESTROY: destroyed(s, hwnd); return 0;
    default: break;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

} // namespace ordano::desktop
