// The "listbox" class over ListModel: one line per item in the control's
// font, tab stops in dialog units, the selection by mouse (Shift and Ctrl
// clicks in an extended list, drag in a single one) and keyboard (arrows,
// pages, Home, End, the space bar, a first letter), and the redraw switch.
// LBN_SELCHANGE and LBN_DBLCLK go to the parent only for LBS_NOTIFY lists
// and only for what a person did.
#include "winsys/gdi/gdi_api.h"
#include "winsys/user/controls/control_api.h"
#include "winsys/user/controls/control_procedures.h"
#include "winsys/user/controls/control_window.h"
#include "winsys/user/controls/dir_listing.h"
#include "winsys/user/controls/control_drawing.h"
#include "winsys/user/controls/list_box_access.h"
#include "winsys/user/controls/list_model.h"
#include "winsys/user/user_api.h"

#include <algorithm>
#include <cstring>

namespace winsys::user::controls {

namespace {

// One list's state, kept from creation until WM_NCDESTROY. The model made here is only a
// placeholder, as WM_NCCREATE puts one with the window's own sort order and selection mode in its
// place. item_height is never below 1, because measure and LB_SETITEMHEIGHT both keep zero out and
// the row arithmetic divides by it.
struct ListBoxState : ControlState {
    ListModel model{false, SelectionMode::single};
    int item_height = 16;
    int average_width = 7;
    std::vector<int> tab_dialog_units; // as given; pixels follow the font
    bool redraw = true;
    bool scroll_bar = false; // WS_VSCROLL at creation; the bar comes and goes with the range
    bool focused = false;
    bool tracking = false;
    HWND combo = 0; // the combo box this list drops down from
};

// Looks the state up afresh. Code that has just sent a message uses this instead of an older
// pointer, and a null result means that there is no list left to work on.
ListBoxState* find_state(HWND hwnd) {
    ControlServices* services = control_services_of(hwnd);
    return services == nullptr ? nullptr : services->state<ListBoxState>(hwnd);
}

// Takes the row height and average width from the current font, so s.font must be set first. It
// also replaces a height given earlier by LB_SETITEMHEIGHT.
void measure(HWND hwnd, ListBoxState& s) {
    ControlDc dc(hwnd, s.font);
    const FontSize size = font_size(dc.dc());
    s.item_height = std::max(1, size.height);
    s.average_width = size.average_width;
}

// Counts whole rows only: a client area 100 high with rows of 16 gives 6. The result is at least
// 1, so that paging and the top limit still work in a window lower than one row.
int visible_items(HWND hwnd, const ListBoxState& s) {
    RECT client;
    GetClientRect(hwnd, &client);
    return std::max(1, (client.bottom - client.top) / s.item_height);
}

// Worked out at each paint, so a new font moves the stops without a new LB_SETTABSTOPS.
// Multiplying first keeps the precision: 32 units at an average width of 7 give 32 * 7 / 4 = 56
// pixels.
std::vector<int> tab_pixels(const ListBoxState& s) {
    std::vector<int> px;
    // A dialog unit is a quarter of the font's average width.
    for (int du : s.tab_dialog_units) px.push_back(du * s.average_width / 4);
    return px;
}

// The range ends at the last top item that still fills the window: 20 items with 6 visible give 0
// to 14. The range is set without drawing, and the position then draws the bar once for both.
void update_scroll_bar(HWND hwnd, const ListBoxState& s) {
    if (!s.scroll_bar || !s.redraw) return;
    const int top_max = std::max(0, s.model.count() - visible_items(hwnd, s));
    SetScrollRange(hwnd, SB_VERT, 0, top_max, FALSE);
    SetScrollPos(hwnd, SB_VERT, s.model.top(), TRUE);
}

// While the redraw switch is off this does nothing at all, so a program can add many items
// cheaply. WM_SETREDRAW calls it again when the switch goes on, which catches up both the items
// and the bar.
void refresh(HWND hwnd, ListBoxState& s) {
    if (!s.redraw) return;
    InvalidateRect(hwnd, nullptr, TRUE);
    update_scroll_bar(hwnd, s);
}

// Callers may pass any number, since it is limited here to 0 up to the last full page. An
// unchanged top returns before the repaint, so scrolling against either end does not flicker.
void set_top(HWND hwnd, ListBoxState& s, int top) {
    const int top_max = std::max(0, s.model.count() - visible_items(hwnd, s));
    top = std::clamp(top, 0, top_max);
    if (top == s.model.top()) return;
    s.model.set_top(top);
    refresh(hwnd, s);
}

// Scrolls no further than needed. With 6 visible rows and top 0, a caret at 10 gives top 10 - 6 +
// 1 = 5, which puts the caret in the last whole row.
void show_caret_item(HWND hwnd, ListBoxState& s) {
    const int caret = s.model.caret();
    if (caret < 0) return;
    const int visible = visible_items(hwnd, s);
    if (caret < s.model.top()) set_top(hwnd, s, caret);
    else if (caret >= s.model.top() + visible) set_top(hwnd, s, caret - visible + 1);
}

// The parent hears of what a person changed; the state may be gone after.
void notify(HWND hwnd, UINT code) {
    // SendMessage returns only after the receiver has handled the notice, and the receiver may
    // destroy this window meanwhile. Callers therefore notify last and do not touch their state
    // pointer afterwards.
    ListBoxState* s = find_state(hwnd);
    if (s == nullptr) return;
    // A dropped-down list reports to its combo box alone, with the code in wParam and whatever its
    // LBS_NOTIFY style says.
    if (s->combo != 0) {
        SendMessage(s->combo, kComboListNotice, code, 0);
        return;
    }
    // Focus changes go to the parent even without LBS_NOTIFY; the other codes need the style.
    const bool always = code == LBN_SETFOCUS || code == LBN_KILLFOCUS;
    if (always || (style_of(hwnd) & LBS_NOTIFY) != 0) notify_parent(hwnd, code);
}

// Turns a client y into an item. During a captured drag y can lie outside the window: above it the
// result is the item before the top one, so each mouse move scrolls up by one, and below the last
// item it is the last item. With top 5 and rows of 16, y = 40 gives 5 + 2 = 7.
int item_at(HWND hwnd, const ListBoxState& s, int y) {
    if (y < 0) return std::max(0, s.model.top() - 1);
    const int index = s.model.top() + y / s.item_height;
    return std::min(index, s.model.count() - 1);
}

void paint(HWND hwnd, ListBoxState& s) {
    ControlPaint p(hwnd, s.font);
    HDC dc = p.dc();
    RECT client;
    GetClientRect(hwnd, &client);
    // This comes before the text colour is read, because the colours for the control are set on
    // the DC here and GetTextColor below must see them.
    const HBRUSH brush = control_colours(hwnd, dc, CTLCOLOR_LISTBOX);
    // The whole client area is filled because WM_ERASEBKGND leaves the background alone.
    FillRect(dc, &client, brush);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const COLORREF text_colour = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    // Transparent text keeps the highlight bar intact behind the letters.
    SetBkMode(dc, TRANSPARENT);
    const bool tabs = (style_of(hwnd) & LBS_USETABSTOPS) != 0;
    const std::vector<int> stops = tab_pixels(s);
    // One row more than fits whole, so that the partly visible row at the bottom is drawn as well.
    const int visible = visible_items(hwnd, s) + 1;
    for (int i = 0; i < visible; ++i) {
        const int index = s.model.top() + i;
        if (index >= s.model.count()) break;
        RECT line{client.left, static_cast<INT>(client.top + i * s.item_height), client.right,
                  static_cast<INT>(client.top + (i + 1) * s.item_height)};
        const bool selected = s.model.is_selected(index);
        // FillRect accepts a system colour index plus one in place of a brush handle, so there is
        // nothing to create or delete.
        if (selected) FillRect(dc, &line, static_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
        SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_colour);
        const std::string& text = s.model.text(index);
        if (tabs) {
            draw_tabbed_text(dc, line.left + 2, line.top, text, stops, 8 * s.average_width);
        } else {
            // Without tab stops the text stops at its first tab (a hidden column).
            const std::string_view shown = std::string_view(text).substr(0, text.find('\t'));
            TextOut(dc, line.left + 2, line.top, shown.data(), static_cast<int>(shown.size()));
        }
        // Drawn last, over the fill and the text. The caret item gets it whether selected or not,
        // which shows the keyboard position in lists with several selections.
        if (s.focused && index == s.model.caret()) DrawFocusRect(dc, &line);
    }
}

// Shared by LB_ADDSTRING and LB_INSERTSTRING. With sorted_add the model picks the place and
// `index` is ignored; otherwise the item goes exactly at `index`, even in a sorted list. A null
// text is stored as an empty one.
int add_string(HWND hwnd, ListBoxState& s, LPCSTR text, int index, bool sorted_add) {
    const std::string_view value = text != nullptr ? text : "";
    const int at = sorted_add ? s.model.add(value) : s.model.insert(index, value);
    if (at < 0) return static_cast<int>(LB_ERR);
    refresh(hwnd, s);
    return at;
}

// Copies the terminating zero too but returns the length without it, so the caller's buffer must
// hold LB_GETTEXTLEN + 1 bytes.
LRESULT copy_text(const std::string& text, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr) return LB_ERR;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

// A person's click or drag; true when the selection changed.
bool pick(HWND hwnd, ListBoxState& s, int y, WPARAM keys, bool starting) {
    // A press in an empty list gives -1 here and ends without a change.
    const int index = item_at(hwnd, s, y);
    if (index < 0) return false;
    bool changed;
    if (s.model.mode() == SelectionMode::multiple) {
        // Only the press counts in a toggling list. If moves counted too, each one over the same
        // item would switch it on and off again.
        if (!starting) return false;
        changed = s.model.click(index, false, false);
    } else if (s.model.mode() == SelectionMode::extended) {
        // A drag extends from the anchor as Shift would.
        changed = s.model.click(index, !starting || (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0);
    } else {
        // In a single list every move of a drag selects the item under the mouse afresh.
        changed = s.model.click(index, false, false);
    }
    // The caret is brought into view after each move, which is what scrolls the list when a drag
    // passes its edge. The repaint follows even when the selection is unchanged, since the caret
    // may have moved.
    show_caret_item(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return changed;
}

// Returns whether the key was used, not whether the selection changed; unused keys go on to
// DefWindowProc. It notifies as its last act, so the caller must not use the state after a true
// result.
bool key(HWND hwnd, ListBoxState& s, WPARAM vk) {
    const int n = s.model.count();
    if (n == 0) return false;
    const int caret = std::max(0, s.model.caret());
    const int page = visible_items(hwnd, s);
    int target;
    switch (vk) {
    case VK_UP:
    // With no caret yet, the first arrow key goes to item 0 in either direction. Otherwise the
    // target is not limited here: up from item 0 hands -1 to key_move.
    case VK_LEFT: target = s.model.caret() < 0 ? 0 : caret - 1; break;
    case VK_DOWN:
    case VK_RIGHT: target = s.model.caret() < 0 ? 0 : caret + 1; break;
    // A page moves one row less than is visible. With 6 rows, Page Down from item 10 goes to 15,
    // the last visible row if 10 was at the top.
    case VK_PRIOR: target = caret - page + 1; break;
    case VK_NEXT: target = caret + page - 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = n - 1; break;
    // Space acts on the caret item without moving it, and counts as used even when nothing
    // changed.
    case VK_SPACE: {
        const bool changed = s.model.toggle_caret();
        InvalidateRect(hwnd, nullptr, TRUE);
        if (changed) notify(hwnd, LBN_SELCHANGE);
        return true;
    }
    default: return false;
    }
    const bool changed = s.model.key_move(target, key_held(VK_SHIFT), key_held(VK_CONTROL));
    show_caret_item(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (changed) notify(hwnd, LBN_SELCHANGE);
    return true;
}

// When both bits are set, extended wins over multiple.
SelectionMode mode_for(DWORD style) {
    if ((style & LBS_EXTENDEDSEL) != 0) return SelectionMode::extended;
    if ((style & LBS_MULTIPLESEL) != 0) return SelectionMode::multiple;
    return SelectionMode::single;
}

} // namespace

LRESULT CALLBACK listbox_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    ListBoxState* s = control_state<ListBoxState>(hwnd, message);
    if (s == nullptr) return DefWindowProc(hwnd, message, wparam, lparam);
    // Font messages are handled before all others. The rows are measured only after WM_SETFONT has
    // stored the new font, and the refresh then recomputes the scroll range from the new height.
    if (auto r = handle_font_message(hwnd, *s, message, wparam, lparam)) {
        if (message == WM_SETFONT) {
            measure(hwnd, *s);
            refresh(hwnd, *s);
        }
        return *r;
    }
    // This reference points into the state, so like `s` it must not be used once a notification
    // has gone out.
    ListModel& m = s->model;
    const bool single = m.mode() == SelectionMode::single;
    switch (message) {
    // The styles are read from the creation data, before any item can be added. The creation
    // parameter kComboListParam marks a list made by a combo box, whose window is then hwndParent;
    // any other list keeps combo at 0.
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lparam);
        const DWORD style = static_cast<DWORD>(cs->style);
        s->model = ListModel((style & LBS_SORT) != 0, mode_for(style));
        s->redraw = (style & LBS_NOREDRAW) == 0;
        s->scroll_bar = (style & WS_VSCROLL) != 0;
        s->combo = static_cast<HWND>(reinterpret_cast<std::uintptr_t>(cs->lpCreateParams) == kComboListParam ? cs->hwndParent : 0);
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
    case WM_CREATE:
        // Measured first, because the scroll range depends on the row height.
        measure(hwnd, *s);
        update_scroll_bar(hwnd, *s);
        return 0;
    case WM_NCDESTROY: {
        // Default handling comes first and the state is released last; nothing may use `s` after
        // that.
        const LRESULT r = DefWindowProc(hwnd, message, wparam, lparam);
        release_control_state(hwnd);
        return r;
    }
    case WM_MOUSEACTIVATE:
        // A click in a dropped-down list must not activate it, or the combo box would lose the
        // activation while the person is choosing.
        if (s->combo != 0) return MA_NOACTIVATE;
        break;
    // The height decides how many rows fit, and with that the scroll range.
    case WM_SIZE: update_scroll_bar(hwnd, *s); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd, *s); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETREDRAW:
        s->redraw = wparam != 0;
        refresh(hwnd, *s);
        return 0;
    case WM_SETFOCUS:
        // The flag and the repaint come before the notice, since the state may be gone once the
        // parent has answered.
        s->focused = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        notify(hwnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        notify(hwnd, LBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN: {
        // SetFocus sends focus messages at once, and the parent's answer may destroy this list,
        // hence the second lookup below. A combo box's list does not take the focus.
        if (s->combo == 0 && GetFocus() != hwnd) SetFocus(hwnd);
        ListBoxState* again = find_state(hwnd);
        if (again == nullptr) return 0;
        again->tracking = true;
        // With the capture, moves and the release outside the window still arrive here.
        SetCapture(hwnd);
        if (pick(hwnd, *again, static_cast<INT>(HIWORD(lparam)), wparam, true)) notify(hwnd, LBN_SELCHANGE);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->tracking && pick(hwnd, *s, static_cast<INT>(HIWORD(lparam)), wparam, false)) notify(hwnd, LBN_SELCHANGE);
        return 0;
    case WM_LBUTTONUP:
        if (s->tracking) {
            // Tracking ends before the combo box is told, as it may hide or destroy the list in
            // reply. It is told of every release that ends a press, even when the selection stayed
            // the same.
            s->tracking = false;
            ReleaseCapture();
            if (s->combo != 0) SendMessage(s->combo, kComboListNotice, kComboListChosen, 0);
        }
        return 0;
    case WM_LBUTTONDBLCLK: notify(hwnd, LBN_DBLCLK); return 0;
    case WM_KEYDOWN:
        if (key(hwnd, *s, wparam)) return 0;
        break;
    case WM_CHAR: {
        const char c = static_cast<char>(wparam);
        // Space is left to WM_KEYDOWN, and control characters find nothing. The unsigned
        // comparison lets letters from 0x80 up through, which a signed char would make negative.
        if (static_cast<unsigned char>(c) <= ' ' || m.count() == 0) return 0;
        // The search starts after the caret and goes round, so repeating a letter steps through
        // its items. With Ant, Bat, Axe and the caret on 0, "a" finds 2 and a second "a" finds 0.
        const int found = m.find_prefix(std::string_view(&c, 1), m.caret());
        if (found >= 0) {
            const bool changed = m.key_move(found, false, false);
            if (!single) m.set_caret(found);
            show_caret_item(hwnd, *s);
            InvalidateRect(hwnd, nullptr, TRUE);
            if (changed) notify(hwnd, LBN_SELCHANGE);
        }
        return 0;
    }
    // wParam is the request and, for the thumb, LOWORD(lParam) the position. The targets are not
    // checked here because set_top limits them; SB_BOTTOM relies on this by passing the item
    // count.
    case WM_VSCROLL: {
        const int page = visible_items(hwnd, *s);
        switch (wparam) {
        case SB_LINEUP: set_top(hwnd, *s, m.top() - 1); break;
        case SB_LINEDOWN: set_top(hwnd, *s, m.top() + 1); break;
        case SB_PAGEUP: set_top(hwnd, *s, m.top() - page); break;
        case SB_PAGEDOWN: set_top(hwnd, *s, m.top() + page); break;
        case SB_TOP: set_top(hwnd, *s, 0); break;
        case SB_BOTTOM: set_top(hwnd, *s, m.count()); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: set_top(hwnd, *s, static_cast<INT>(LOWORD(lparam))); break;
        default: break;
        }
        return 0;
    }

    case LB_ADDSTRING: return add_string(hwnd, *s, reinterpret_cast<LPCSTR>(lparam), -1, true);
    case LB_INSERTSTRING: return add_string(hwnd, *s, reinterpret_cast<LPCSTR>(lparam), static_cast<INT>(wparam), false);
    case LB_DELETESTRING:
        if (!m.remove(static_cast<INT>(wparam))) return LB_ERR;
        refresh(hwnd, *s);
        return m.count();
    case LB_RESETCONTENT:
        m.clear();
        refresh(hwnd, *s);
        return 0;
    case LB_GETCOUNT: return m.count();
    case LB_GETTEXT:
        if (!m.valid(static_cast<INT>(wparam))) return LB_ERR;
        return copy_text(m.text(static_cast<INT>(wparam)), lparam);
    case LB_GETTEXTLEN:
        if (!m.valid(static_cast<INT>(wparam))) return LB_ERR;
        return static_cast<LRESULT>(m.text(static_cast<INT>(wparam)).size());
    case LB_GETITEMDATA:
        if (!m.valid(static_cast<INT>(wparam))) return LB_ERR;
        return static_cast<LRESULT>(m.item(static_cast<INT>(wparam)).data);
    case LB_SETITEMDATA: return m.set_data(static_cast<INT>(wparam), static_cast<DWORD>(lparam)) ? 0 : LB_ERR;
    case LB_GETCURSEL: return m.current();
    // Index -1 clears the selection and returns LB_ERR even though it succeeded. No notice is
    // sent, since the program made the change and not a person.
    case LB_SETCURSEL: {
        if (!single) return LB_ERR;
        const INT index = static_cast<INT>(wparam);
        if (!m.set_current(index == -1 ? ListModel::kNone : index)) return LB_ERR;
        show_caret_item(hwnd, *s);
        refresh(hwnd, *s);
        return index == -1 ? LB_ERR : index;
    }
    case LB_GETSEL:
        if (!m.valid(static_cast<INT>(wparam))) return LB_ERR;
        return m.is_selected(static_cast<INT>(wparam)) ? 1 : 0;
    case LB_SETSEL: {
        // wParam: select or not; LOWORD(lParam): the item, -1 for all.
        const INT index = static_cast<INT>(LOWORD(lparam));
        if (!m.set_selected(index, wparam != 0)) return LB_ERR;
        refresh(hwnd, *s);
        return 0;
    }
    case LB_SELITEMRANGE:
        if (!m.select_range(static_cast<INT>(LOWORD(lparam)), static_cast<INT>(HIWORD(lparam)), wparam != 0)) return LB_ERR;
        refresh(hwnd, *s);
        return 0;
    case LB_GETSELCOUNT: return single ? LB_ERR : m.selected_count();
    case LB_GETSELITEMS: {
        if (single) return LB_ERR;
        auto* out = reinterpret_cast<INT*>(lparam);
        const std::vector<int> items = m.selected_items();
        // wParam is the room in the buffer: 5 selected items and room for 3 copy and return 3.
        // With a null buffer nothing is copied, but the number is still returned.
        const std::size_t n = std::min<std::size_t>(items.size(), wparam);
        for (std::size_t i = 0; out != nullptr && i < n; ++i) out[i] = static_cast<INT>(items[i]);
        return static_cast<LRESULT>(n);
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
        const std::string_view text = lparam != 0 ? reinterpret_cast<LPCSTR>(lparam) : "";
        const int after = static_cast<INT>(wparam);
        const int found = message == LB_FINDSTRING ? m.find_prefix(text, after) : m.find_exact(text, after);
        return found < 0 ? LB_ERR : found;
    }
    case LB_SELECTSTRING: {
        const std::string_view text = lparam != 0 ? reinterpret_cast<LPCSTR>(lparam) : "";
        const int found = m.find_prefix(text, static_cast<INT>(wparam));
        if (found < 0) return LB_ERR;
        // Replaces the selection in a single list; in the others the found item is selected in
        // addition.
        if (single) m.set_current(found);
        else m.set_selected(found, true);
        show_caret_item(hwnd, *s);
        refresh(hwnd, *s);
        return found;
    }
    case LB_GETTOPINDEX: return m.top();
    case LB_SETTOPINDEX:
        // An empty list accepts 0 as its top. The model is set directly here, without the
        // last-page limit of the set_top helper.
        if (!m.valid(static_cast<INT>(wparam)) && !(wparam == 0 && m.count() == 0)) return LB_ERR;
        m.set_top(static_cast<INT>(wparam));
        refresh(hwnd, *s);
        return 0;
    case LB_GETCARETINDEX: return m.caret();
    case LB_SETCARETINDEX:
        if (!m.set_caret(static_cast<INT>(wparam))) return LB_ERR;
        show_caret_item(hwnd, *s);
        refresh(hwnd, *s);
        return 0;
    case LB_SETTABSTOPS: {
        const auto* stops = reinterpret_cast<const INT*>(lparam);
        s->tab_dialog_units.clear();
        // Without given stops there is one at 32 dialog units.
        if (wparam == 0 || stops == nullptr) s->tab_dialog_units.push_back(32);
        else
            for (WPARAM i = 0; i < wparam; ++i) s->tab_dialog_units.push_back(stops[i]);
        refresh(hwnd, *s);
        return TRUE;
    }
    case LB_GETITEMHEIGHT: return s->item_height;
    case LB_SETITEMHEIGHT:
        // Zero is refused because the height is a divisor in visible_items and item_at.
        if (LOWORD(lparam) == 0) return LB_ERR;
        s->item_height = LOWORD(lparam);
        refresh(hwnd, *s);
        return 0;
    case LB_GETITEMRECT: {
        if (!m.valid(static_cast<INT>(wparam)) || lparam == 0) return LB_ERR;
        RECT client;
        GetClientRect(hwnd, &client);
        // Rows count from the top item, so an item scrolled off above gets negative coordinates:
        // item 3 with top 5 and rows of 16 is row -2, from -32 to -16.
        const int row = static_cast<INT>(wparam) - m.top();
        *reinterpret_cast<RECT*>(lparam) = RECT{client.left, static_cast<INT>(row * s->item_height), client.right,
                                                static_cast<INT>((row + 1) * s->item_height)};
        return 0;
    }
    case LB_DIR: {
        // Stays LB_ERR when nothing matches; otherwise it is the index of the entry added last.
        // The repaint waits until all entries are in.
        int last = static_cast<int>(LB_ERR);
        for (const std::string& entry : directory_entries(reinterpret_cast<LPCSTR>(lparam), wparam))
            last = m.add(entry);
        refresh(hwnd, *s);
        return last;
    }
    case LB_SETHORIZONTALEXTENT:
    case LB_SETCOLUMNWIDTH: return 0;
    case LB_GETHORIZONTALEXTENT: return 0;
    default: break;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

} // namespace winsys::user::controls
