// The "combobox" class: an edit (simple and drop-down styles) or a face
// showing the selection (drop-down list), with a list box beneath (simple)
// or dropped down as a pop-up by the button, F4 or Alt+Down. The arrows
// change the selection with the list closed too. The list's and the edit's
// news reach the parent as CBN_ codes.
#include "winsys/gdi/gdi_api.h"
#include "winsys/user/controls/control_api.h"
#include "winsys/user/controls/control_drawing.h"
#include "winsys/user/controls/control_procedures.h"
#include "winsys/user/controls/control_window.h"
#include "winsys/user/controls/list_box_access.h"
#include "winsys/user/user_api.h"

#include <algorithm>

namespace winsys::user::controls {

namespace {

constexpr WORD kEditId = 1001;
constexpr WORD kListId = 1000;

// State of one combo and the handles of its parts. `edit` stays 0 for a drop-down list, and much
// of the code below tells the styles apart by that. `dropped` is for the pop-up list; a simple
// combo never sets it.
struct ComboState : ControlState {
    HWND edit = 0;
    HWND list = 0;
    bool dropped = false;
    bool focused = false;
    bool showing = false; // the edit takes the selection's text: no CBN_EDITCHANGE
    int face_height = 20;
    int list_height = 100;
};

// Looks the state up afresh. Messages to the parent or the parts can end with the combo destroyed,
// so code that goes on after one calls this again and stops on null, instead of using an old
// pointer.
ComboState* find_state(HWND hwnd) {
    ControlServices* services = control_services_of(hwnd);
    return services == nullptr ? nullptr : services->state<ComboState>(hwnd);
}

// The style's low two bits are a number: simple, drop-down or drop-down list.
DWORD kind_of(HWND hwnd) { return style_of(hwnd) & 0x03; }

int button_width() { return GetSystemMetrics(SM_CXVSCROLL); }

RECT button_rect(HWND hwnd, const ComboState& s) {
    RECT client;
    GetClientRect(hwnd, &client);
    return RECT{static_cast<INT>(client.right - button_width()), 0, client.right, static_cast<INT>(s.face_height)};
}

// The selected item's text, shown in the edit or on the face.
void show_selection(HWND hwnd, ComboState& s) {
    // A negative index means no selection; the edit is then emptied.
    const LRESULT index = SendMessage(s.list, LB_GETCURSEL, 0, 0);
    if (s.edit != 0) {
        std::string text;
        if (index >= 0) {
            // One byte more than the text, for the terminator that LB_GETTEXT writes: "abc" needs
            // 4 bytes, and the string is cut back to 3 afterwards.
            text.resize(static_cast<std::size_t>(SendMessage(s.list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0)) + 1);
            SendMessage(s.list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
            text.resize(text.size() - 1);
        }
        // Set while the text goes in, so that edit_notice drops the edit's EN_CHANGE and EN_UPDATE
        // and the parent does not take it for typing.
        s.showing = true;
        SetWindowText(s.edit, text.c_str());
        SendMessage(s.edit, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
        if (ComboState* again = find_state(hwnd)) again->showing = false;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Safe to call when the list is already up: it returns before any notice, so each drop gives one
// CBN_CLOSEUP.
void close_up(HWND hwnd) {
    ComboState* s = find_state(hwnd);
    if (s == nullptr || !s->dropped) return;
    // Cleared before the list is hidden, so a nested call made meanwhile returns at once.
    s->dropped = false;
    ShowWindow(s->list, SW_HIDE);
    InvalidateRect(hwnd, nullptr, FALSE);
    notify_parent(hwnd, CBN_CLOSEUP);
}

void drop_down(HWND hwnd) {
    ComboState* s = find_state(hwnd);
    if (s == nullptr || s->dropped || kind_of(hwnd) == CBS_SIMPLE) return;
    // Sent before the list appears, so the parent can still fill it. The handler may also destroy
    // the combo, hence the new lookup.
    notify_parent(hwnd, CBN_DROPDOWN);
    s = find_state(hwnd);
    if (s == nullptr) return;
    RECT window;
    GetWindowRect(hwnd, &window);
    s->dropped = true;
    // The list is a pop-up, so it is placed in screen coordinates just under the face.
    // SWP_NOACTIVATE leaves the active window as it is while the list opens.
    SetWindowPos(s->list, HWND_TOP, window.left, window.top + s->face_height, window.right - window.left, s->list_height,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    const LRESULT index = SendMessage(s->list, LB_GETCURSEL, 0, 0);
    if (index >= 0) SendMessage(s->list, LB_SETCARETINDEX, static_cast<WPARAM>(index), 0);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void toggle(HWND hwnd, const ComboState& s) {
    if (s.dropped) close_up(hwnd);
    else drop_down(hwnd);
}

// A key the combo takes for itself, from the combo or from its edit.
bool combo_key(HWND hwnd, UINT message, WPARAM vk) {
    // True means that the key is used up and the caller must not pass it on.
    ComboState* s = find_state(hwnd);
    if (s == nullptr) return false;
    if (message == WM_SYSKEYDOWN) {
        // Alt+Up and Alt+Down come in as system keys; both open or close the list.
        if (vk != VK_DOWN && vk != VK_UP) return false;
        toggle(hwnd, *s);
        return true;
    }
    switch (vk) {
    case VK_F4: toggle(hwnd, *s); return true;
    case VK_RETURN:
    case VK_ESCAPE:
        // Enter and Escape are taken only to close an open list; otherwise they stay free for the
        // edit or the default handling.
        if (!s->dropped) return false;
        close_up(hwnd);
        return true;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        // The list moves its own selection, open or closed, and reports back through
        // kComboListNotice.
        SendMessage(s->list, WM_KEYDOWN, vk, 0);
        return true;
    case VK_HOME:
    case VK_END:
        // In an edit these keys move the text caret, so they are left to it.
        if (s->edit != 0) return false;
        SendMessage(s->list, WM_KEYDOWN, vk, 0);
        return true;
    default: return false;
    }
}

LRESULT CALLBACK combo_edit_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // The edit has the focus in the styles that have one, so the combo's keys are caught here
    // before the edit sees them.
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && combo_key(GetParent(hwnd), message, wparam)) return 0;
    return CallWindowProc(edit_procedure, hwnd, message, wparam, lparam);
}

// Builds the list and, except in a drop-down list, the edit. The sizes start from the font: the
// face is one text line plus 8 pixels, and the height given at creation is for face and list
// together.
void create_parts(HWND hwnd, ComboState& s, const CREATESTRUCT& cs) {
    const DWORD style = static_cast<DWORD>(cs.style);
    const DWORD kind = style & 0x03;
    {
        ControlDc dc(hwnd, s.font);
        s.face_height = font_size(dc.dc()).height + 8;
    }
    const int width = cs.cx;
    // The list gets what the face leaves, but at least two lines and its border. With a font 16
    // high the face is 24: a height of 100 leaves 76, while a height of 24 leaves 0 and the list
    // gets 2 * 16 + 2 = 34.
    s.list_height = std::max(cs.cy - s.face_height, 2 * (s.face_height - 8) + 2);
    const HINSTANCE instance = cs.hInstance;
    DWORD list_style = WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
    if ((style & CBS_SORT) != 0) list_style |= LBS_SORT;
    void* param = reinterpret_cast<void*>(kComboListParam);
    if (kind == CBS_SIMPLE) {
        s.list = CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | list_style, 0, s.face_height, width,
                              std::max(0, cs.cy - s.face_height), hwnd, static_cast<HMENU>(kListId), instance, param);
    } else {
        // Created without WS_VISIBLE, so it stays hidden until drop_down. As a pop-up it can reach
        // beyond the combo's own area.
        s.list = CreateWindow("listbox", "", WS_POPUP | list_style, 0, 0, width, s.list_height, hwnd, 0, instance, param);
        // The combo itself is only as tall as its face.
        SetWindowPos(hwnd, 0, 0, 0, width, s.face_height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (kind != CBS_DROPDOWNLIST) {
        // Only the drop-down style has to leave room for the button.
        const int edit_width = kind == CBS_SIMPLE ? width : width - button_width();
        DWORD edit_style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
        s.edit = CreateWindow("edit", cs.lpszName != nullptr ? cs.lpszName : "", edit_style, 0, 0, edit_width,
                              s.face_height, hwnd, static_cast<HMENU>(kEditId), instance, nullptr);
        // Puts combo_edit_procedure in front of the edit's own procedure, which it then calls for
        // the keys it does not take.
        if (s.edit != 0) SetWindowLongPtr(s.edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(combo_edit_procedure));
    }
}

void paint(HWND hwnd, ComboState& s) {
    ControlPaint p(hwnd, s.font);
    HDC dc = p.dc();
    RECT client;
    GetClientRect(hwnd, &client);
    const DWORD kind = kind_of(hwnd);
    const HBRUSH brush = control_colours(hwnd, dc, CTLCOLOR_EDIT);
    // The edit and the list cover a simple combo, so there is nothing to draw.
    if (kind == CBS_SIMPLE) return;
    const RECT button = button_rect(hwnd, s);
    draw_arrow_box(dc, button, ArrowDirection::down, s.dropped, IsWindowEnabled(hwnd) != FALSE);
    // In the drop-down style the edit covers the rest of the face; only the button is drawn here.
    if (kind != CBS_DROPDOWNLIST) return;
    RECT face{0, 0, button.left, static_cast<INT>(s.face_height)};
    FillRect(dc, &face, brush);
    draw_outline(dc, face, COLOR_WINDOWFRAME);
    RECT inner{static_cast<INT>(face.left + 2), static_cast<INT>(face.top + 2), static_cast<INT>(face.right - 2),
               static_cast<INT>(face.bottom - 2)};
    const LRESULT index = SendMessage(s.list, LB_GETCURSEL, 0, 0);
    // Without a selection the face stays an empty box.
    if (index < 0) return;
    std::string text(static_cast<std::size_t>(SendMessage(s.list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0)) + 1, '\0');
    SendMessage(s.list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.size() - 1);
    if (s.focused) {
        // A system colour index plus one passes for a brush.
        FillRect(dc, &inner, static_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (!IsWindowEnabled(hwnd)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    SetBkMode(dc, TRANSPARENT);
    RECT text_box = inner;
    text_box.left = static_cast<INT>(text_box.left + 1);
    DrawText(dc, text.c_str(), -1, &text_box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (s.focused) DrawFocusRect(dc, &inner);
}

// CB_ messages that are the list's LB_ ones; 0 for the others.
UINT list_message(UINT message) {
    // These need nothing from the combo but forwarding. CB_SETCURSEL, CB_SELECTSTRING and
    // CB_RESETCONTENT are left out because the face or the edit must follow the change; the
    // procedure handles them itself.
    switch (message) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_DELETESTRING: return LB_DELETESTRING;
    case CB_DIR: return LB_DIR;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETCURSEL: return LB_GETCURSEL;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_FINDSTRING: return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT: return LB_FINDSTRINGEXACT;
    case CB_GETITEMDATA: return LB_GETITEMDATA;
    case CB_SETITEMDATA: return LB_SETITEMDATA;
    case CB_GETITEMHEIGHT: return LB_GETITEMHEIGHT;
    case CB_SETITEMHEIGHT: return LB_SETITEMHEIGHT;
    default: return 0;
    }
}

// What the list or the edit tells the combo, passed on as CBN_ codes.
void list_notice(HWND hwnd, WPARAM code) {
    ComboState* s = find_state(hwnd);
    if (s == nullptr) return;
    if (code == LBN_SELCHANGE) {
        // Comes before the notice, so the parent's CBN_SELCHANGE handler reads the new text from
        // the edit.
        show_selection(hwnd, *s);
        notify_parent(hwnd, CBN_SELCHANGE);
    } else if (code == LBN_DBLCLK) {
        notify_parent(hwnd, CBN_DBLCLK);
    } else if (code == kComboListChosen && s->dropped) {
        close_up(hwnd);
        notify_parent(hwnd, CBN_SELENDOK);
    }
}

void edit_notice(HWND hwnd, UINT code) {
    // Drops the changes that show_selection makes itself; typing by the user still gets through.
    if (ComboState* s = find_state(hwnd); s != nullptr && s->showing && (code == EN_CHANGE || code == EN_UPDATE)) return;
    switch (code) {
    case EN_CHANGE: notify_parent(hwnd, CBN_EDITCHANGE); break;
    case EN_UPDATE: notify_parent(hwnd, CBN_EDITUPDATE); break;
    case EN_SETFOCUS: notify_parent(hwnd, CBN_SETFOCUS); break;
    case EN_KILLFOCUS:
        // The list must not stay open once the edit has lost the focus; CBN_CLOSEUP goes out
        // before CBN_KILLFOCUS.
        close_up(hwnd);
        notify_parent(hwnd, CBN_KILLFOCUS);
        break;
    default: break;
    }
}

} // namespace

// Answers for the combo as a whole: list messages are forwarded first, text and focus go to the
// edit where there is one, and a drop-down list handles both itself from the list's selection.
LRESULT CALLBACK combobox_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    ComboState* s = control_state<ComboState>(hwnd, message);
    if (s == nullptr) return DefWindowProc(hwnd, message, wparam, lparam);
    if (message == WM_SETFONT) {
        // The font is stored for the combo and then handed to both parts, so that they match.
        handle_font_message(hwnd, *s, message, wparam, lparam);
        if (s->edit != 0) SendMessage(s->edit, WM_SETFONT, wparam, lparam);
        if (s->list != 0) SendMessage(s->list, WM_SETFONT, wparam, lparam);
        return 0;
    }
    if (message == WM_GETFONT) return s->font;
    // Before WM_CREATE there is no list yet, and such messages fall through to the switch.
    if (const UINT forwarded = list_message(message); forwarded != 0 && s->list != 0) {
        const LRESULT r = SendMessage(s->list, forwarded, wparam, lparam);
        if (message == CB_RESETCONTENT || message == CB_DELETESTRING) InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    switch (message) {
    case WM_NCCREATE: {
        // A scroll bar asked for in the style belongs to the list, not to the face.
        const DWORD style = style_of(hwnd);
        if ((style & (WS_VSCROLL | WS_HSCROLL)) != 0) {
            SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style & ~(WS_VSCROLL | WS_HSCROLL)));
            ShowScrollBar(hwnd, SB_BOTH, FALSE);
        }
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
    case WM_CREATE: create_parts(hwnd, *s, *reinterpret_cast<const CREATESTRUCT*>(lparam)); return 0;
    case WM_DESTROY:
        // The dropped list is a pop-up of its own, not a child.
        if (s->list != 0 && kind_of(hwnd) != CBS_SIMPLE) DestroyWindow(s->list);
        // Destroying the list can run other code, so the state is looked up again before the
        // handle is cleared.
        if (ComboState* again = find_state(hwnd)) again->list = 0;
        return 0;
    case WM_NCDESTROY: {
        const LRESULT r = DefWindowProc(hwnd, message, wparam, lparam);
        // Only after the default handling, since `s` is gone from here on.
        release_control_state(hwnd);
        return r;
    }
    // Asks a dialog to leave arrow keys and characters to the combo.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd, *s); return 0;
    case WM_ENABLE:
        if (s->edit != 0) EnableWindow(s->edit, wparam != 0);
        if (s->list != 0) EnableWindow(s->list, wparam != 0);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETTEXT:
        if (s->edit != 0) return SendMessage(s->edit, WM_SETTEXT, wparam, lparam);
        // A drop-down list has no text of its own, only that of its selection, so none can be set.
        return CB_ERR;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        if (s->edit != 0) return SendMessage(s->edit, message, wparam, lparam);
        const LRESULT index = SendMessage(s->list, LB_GETCURSEL, 0, 0);
        if (index < 0) {
            if (message == WM_GETTEXT && wparam > 0 && lparam != 0) *reinterpret_cast<char*>(lparam) = '\0';
            return 0;
        }
        const LRESULT length = SendMessage(s->list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
        if (message == WM_GETTEXTLENGTH) return length;
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        SendMessage(s->list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        // With 10 characters and a buffer of 5, 4 are copied, the terminator follows and 4 is
        // returned. The test for 0 keeps wparam - 1 from wrapping round.
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), wparam > 0 ? wparam - 1u : 0u);
        if (wparam == 0 || lparam == 0) return 0;
        std::copy_n(text.data(), n, reinterpret_cast<char*>(lparam));
        reinterpret_cast<char*>(lparam)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_SETFOCUS:
        if (s->edit != 0) {
            // The combo sends no notice here: the edit's EN_SETFOCUS becomes CBN_SETFOCUS, and a
            // second one would reach the parent twice.
            SetFocus(s->edit);
            return 0;
        }
        s->focused = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        notify_parent(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (s->edit != 0) return 0;
        s->focused = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        close_up(hwnd);
        notify_parent(hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (s->edit != 0) {
            if (GetFocus() != s->edit) SetFocus(s->edit);
        } else if (GetFocus() != hwnd) {
            SetFocus(hwnd);
        }
        // The change of focus runs handlers, so the state is looked up again before the list is
        // opened or closed.
        if (ComboState* again = find_state(hwnd)) toggle(hwnd, *again);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (combo_key(hwnd, message, wparam)) return 0;
        break;
    case WM_CHAR:
        // Without an edit, typed characters go to the list.
        if (s->edit == 0) SendMessage(s->list, WM_CHAR, wparam, lparam);
        return 0;
    case WM_COMMAND:
        // The low word of lParam is the sender and the high word its notice code; commands from
        // other windows are ignored.
        if (static_cast<HWND>(LOWORD(lparam)) == s->edit) edit_notice(hwnd, HIWORD(lparam));
        return 0;
    case kComboListNotice: list_notice(hwnd, wparam); return 0;
    case CB_SETCURSEL: {
        const LRESULT r = SendMessage(s->list, LB_SETCURSEL, wparam, 0);
        // Brings the edit or the face into line with the list. No CBN_SELCHANGE is sent from here.
        show_selection(hwnd, *s);
        return r;
    }
    case CB_SELECTSTRING: {
        const LRESULT r = SendMessage(s->list, LB_SELECTSTRING, wparam, lparam);
        // When no item matched, the edit keeps what was typed.
        if (r >= 0) show_selection(hwnd, *s);
        return r;
    }
    case CB_RESETCONTENT:
        SendMessage(s->list, LB_RESETCONTENT, 0, 0);
        if (s->edit != 0) SetWindowText(s->edit, "");
        InvalidateRect(hwnd, nullptr, FALSE);
        return CB_OKAY;
    case CB_SHOWDROPDOWN:
        if (wparam != 0) drop_down(hwnd);
        else close_up(hwnd);
        return TRUE;
    case CB_GETDROPPEDSTATE: return s->dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
        if (lparam != 0) {
            RECT r;
            GetWindowRect(hwnd, &r);
            // Covers face and list together, in screen coordinates, whether or not the list is
            // down: a top of 100, a face of 24 and a list of 76 give a bottom of 200.
            r.bottom = static_cast<INT>(r.top + s->face_height + s->list_height);
            *reinterpret_cast<RECT*>(lparam) = r;
        }
        return CB_OKAY;
    case CB_LIMITTEXT:
        // The limit and the text selection belong to the edit, so a drop-down list answers with an
        // error.
        if (s->edit == 0) return CB_ERR;
        SendMessage(s->edit, EM_LIMITTEXT, wparam, 0);
        return TRUE;
    case CB_GETEDITSEL: return s->edit != 0 ? SendMessage(s->edit, EM_GETSEL, 0, 0) : CB_ERR;
    case CB_SETEDITSEL:
        if (s->edit == 0) return CB_ERR;
        SendMessage(s->edit, EM_SETSEL, 0, lparam);
        return TRUE;
    case CB_SETEXTENDEDUI:
    case CB_GETEXTENDEDUI: return CB_OKAY;
    default: break;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

} // namespace winsys::user::controls
