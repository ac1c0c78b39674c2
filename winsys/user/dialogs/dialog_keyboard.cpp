// IsDialogMessage and the moves it makes: Tab and Shift+Tab over the tab
// stops, the arrows within a group, Enter to the default push button, Esc
// to Cancel, and mnemonics ("&Name"), with Alt or, where the focused
// control takes no characters, without.
#include "winsys/user/dialogs/dialog_focus.h"
#include "winsys/user/dialogs/dialog_manager.h"
#include "winsys/user/dialogs/dialog_navigation.h"
#include "winsys/user/user_api.h"

#include <algorithm>
#include <string>
#include <vector>

namespace winsys::user::dialogs {

namespace {

// The two vectors run in parallel: the navigation rules see only the items, and the index they
// return picks the window from the handles.
struct Snapshot {
    std::vector<HWND> handles;
    std::vector<NavItem> items;

    std::optional<std::size_t> index_of(HWND hwnd) const {
        auto it = std::find(handles.begin(), handles.end(), hwnd);
        if (it == handles.end()) return std::nullopt;
        return static_cast<std::size_t>(it - handles.begin());
    }
};

Snapshot controls_of(HWND dialog) {
    Snapshot s;
    for (HWND c = GetWindow(dialog, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
        s.handles.push_back(c);
        // The control's own state: a dialog not yet shown still has its order.
        const auto style = static_cast<DWORD>(GetWindowLong(c, GWL_STYLE));
        s.items.push_back(NavItem{style, (style & WS_VISIBLE) != 0, (style & WS_DISABLED) == 0});
    }
    return s;
}

// The dialog's own child that holds `hwnd` (a combo box's edit, say).
HWND control_holding(HWND dialog, HWND hwnd) {
    // Climbs until the parent is the dialog. A window without WS_CHILD ends the climb with 0,
    // since its GetParent may be an owner rather than a container; that is also the result for a
    // top-level dialog itself.
    while (hwnd != 0 && GetParent(hwnd) != dialog) {
        if ((GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) == 0) return 0;
        hwnd = GetParent(hwnd);
    }
    return hwnd;
}

bool key_down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// Only the first 255 characters are read, so a mnemonic further on is not found.
std::string text_of(HWND hwnd) {
    char buffer[256] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

// The control a mnemonic names, searching from after the focus round the
// dialog; a label (static text, group box) gives the next control that can
// take the focus.
bool go_to_mnemonic(HWND dialog, char key) {
    const Snapshot s = controls_of(dialog);
    const std::size_t n = s.handles.size();
    if (n == 0) return false;
    const auto from = s.index_of(control_holding(dialog, GetFocus()));
    // Starting one past the focus lets repeated presses of a letter cycle through the controls
    // that share it, with the focused one tried last. With five controls and the focus on index 3,
    // the order is 4, 0, 1, 2, 3.
    std::size_t i = from.has_value() ? (*from + 1) % n : 0;
    for (std::size_t tried = 0; tried < n; ++tried, i = (i + 1) % n) {
        const HWND c = s.handles[i];
        if (!s.items[i].visible) continue;
        const LRESULT code = dialog_code(c);
        // Such a label shows its '&' as text, so it names no mnemonic. Buttons are left out
        // because the low style bits mean something else for them.
        if ((code & DLGC_STATIC) != 0 && (s.items[i].style & SS_NOPREFIX) != 0 &&
            (code & DLGC_BUTTON) == 0)
            continue;
        if (!has_mnemonic(text_of(c), key)) continue;
        if ((code & DLGC_STATIC) != 0) {
            // Starts after the label and wraps round to it. If no control can take the focus, the
            // key still counts as used.
            for (std::size_t j = (i + 1) % n; j != i; j = (j + 1) % n) {
                if (!s.items[j].visible || !s.items[j].enabled || (dialog_code(s.handles[j]) & DLGC_STATIC) != 0)
                    continue;
                focus_control(dialog, s.handles[j]);
                return true;
            }
            return true;
        }
        // A disabled match does not end the search, so a later control with the same letter can
        // still answer.
        if (!s.items[i].enabled) continue;
        focus_control(dialog, c);
        // A button named directly is pressed as well as focused; a control reached through its
        // label only gets the focus.
        if ((code & DLGC_BUTTON) != 0) press_button(c);
        return true;
    }
    return false;
}

void go_to_tab_item(HWND dialog, HWND from, bool previous) {
    HWND next = GetNextDlgTabItem(dialog, from, previous);
    if (next != 0) focus_control(dialog, next);
}

void go_within_group(HWND dialog, HWND from, bool previous) {
    HWND next = GetNextDlgGroupItem(dialog, from, previous);
    // A control alone in its group comes back as its own neighbour; stopping here keeps an arrow
    // key from pressing its radio button again.
    if (next == 0 || next == from) return;
    focus_control(dialog, next);
    // The selection follows the arrows among radio buttons.
    if ((dialog_code(next) & DLGC_RADIOBUTTON) != 0) press_button(next);
}

// True means the key is used up. False makes IsDialogMessage translate and dispatch it, so the
// control sees it as ordinary input.
bool handle_key(HWND dialog, const MSG& msg, HWND control, LRESULT code) {
    // Tested before the switch, so a control that wants all keys also gets Enter and Esc.
    if ((code & DLGC_WANTALLKEYS) != 0) return false;
    switch (msg.wParam) {
    case VK_TAB:
        if ((code & DLGC_WANTTAB) != 0) return false;
        go_to_tab_item(dialog, control, key_down(VK_SHIFT));
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if ((code & DLGC_WANTARROWS) != 0) return false;
        go_within_group(dialog, control, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        return true;
    case VK_RETURN: press_default(dialog); return true;
    case VK_ESCAPE: {
        HWND cancel = GetDlgItem(dialog, kIdCancel);
        // A disabled Cancel button swallows Esc. With no such button the command is still sent,
        // with a control handle of 0, so the dialog can act on Esc anyway.
        if (cancel != 0 && !IsWindowEnabled(cancel)) return true;
        SendMessage(dialog, WM_COMMAND, kIdCancel, MAKELONG(cancel, BN_CLICKED));
        return true;
    }
    default: return false;
    }
}

// Tab and group moves share the same fallback: if no control qualifies, the start itself is
// returned, or 0 if the start is not in the dialog.
HWND child_or_self(HWND dialog, HWND hwnd, bool previous, bool tab) {
    const Snapshot s = controls_of(dialog);
    std::optional<std::size_t> from = s.index_of(control_holding(dialog, hwnd));
    std::optional<std::size_t> next;
    if (tab) {
        next = next_tab_item(s.items, from, previous);
    } else {
        // Tab can begin at either end of the dialog without a start, but a group is only defined
        // by a control in it.
        if (!from.has_value()) return 0;
        next = next_group_item(s.items, *from, previous);
    }
    if (!next.has_value()) return from.has_value() ? s.handles[*from] : 0;
    return s.handles[*next];
}

} // namespace

} // namespace winsys::user::dialogs

using namespace winsys::user::dialogs;

HWND GetNextDlgTabItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious) {
    return child_or_self(hwndDlg, hwndCtrl, fPrevious != FALSE, true);
}

HWND GetNextDlgGroupItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious) {
    return child_or_self(hwndDlg, hwndCtrl, fPrevious != FALSE, false);
}

// FALSE leaves the message for the caller to translate and dispatch. TRUE means it was used or has
// already been dispatched here, so the caller must not dispatch it again.
BOOL IsDialogMessage(HWND hwndDlg, MSG* lpmsg) {
    if (lpmsg == nullptr || !IsWindow(hwndDlg)) return FALSE;
    const MSG msg = *lpmsg;
    if (msg.hwnd != hwndDlg && !IsChild(hwndDlg, msg.hwnd)) return FALSE;
    const HWND control = control_holding(hwndDlg, msg.hwnd);
    switch (msg.message) {
    case WM_KEYDOWN:
        // The window that got the key is asked what it wants, which may be an edit inside a combo
        // box, while moves start from the dialog's direct child holding it. For the dialog itself
        // 0 is asked, so no code holds any key back.
        if (handle_key(hwndDlg, msg, control, dialog_code(msg.hwnd == hwndDlg ? 0 : msg.hwnd, &msg))) return TRUE;
        break;
    case WM_CHAR: {
        const LRESULT code = dialog_code(msg.hwnd == hwndDlg ? 0 : msg.hwnd, &msg);
        const auto ch = static_cast<char>(msg.wParam);
        // Space and control characters such as Tab (9) are no mnemonics. The unsigned cast keeps
        // codes above 127 in, which a signed char would make negative.
        if ((code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) == 0 && static_cast<unsigned char>(ch) > ' ' &&
            go_to_mnemonic(hwndDlg, ch))
            return TRUE;
        break;
    }
    // With Alt the control's code is not asked, so a mnemonic works even from an edit. An
    // unmatched letter is dispatched as usual.
    case WM_SYSCHAR:
        if (go_to_mnemonic(hwndDlg, static_cast<char>(msg.wParam))) return TRUE;
        break;
    default: break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return TRUE;
}
