// The "edit" class: single- and multi-line text fields over EditText and
// EditLayout. Typing, the editing keys, mouse selection and the clipboard
// keys act on the text; every change is shown and then told to the parent
// (EN_UPDATE, EN_CHANGE), also a change the program made. A parent that
// changes the text again from its EN_CHANGE is not told a second time.
#include "winsys/gdi/gdi_api.h"
#include "winsys/kernel/memory/memory_api.h"
#include "winsys/user/controls/control_api.h"
#include "winsys/user/controls/control_procedures.h"
#include "winsys/user/controls/control_window.h"
#include "winsys/user/controls/edit_layout.h"
#include "winsys/user/controls/edit_text.h"
#include "winsys/user/user_api.h"

#include <algorithm>
#include <cstring>

namespace winsys::user::controls {

namespace {

constexpr int kMargin = 2;
constexpr int kScrollRange = 100; // the vertical bar reads in hundredths

// The text is the master copy and the layout is derived from it, so each change of the text must
// reach the layout before lines or positions are read again. The object belongs to ControlServices
// and dies at WM_NCDESTROY, which a parent can bring about from inside a notification.
struct EditState : ControlState {
    EditText text;
    EditLayout layout;
    int top_line = 0;
    // Pixels scrolled off at the left, not characters.
    int x_offset = 0;
    int line_height = 16;
    int average_width = 7;
    bool focused = false;
    // True from the button press to its release or the loss of the focus; mouse moves extend the
    // selection only meanwhile.
    bool selecting = false;
    // Above zero while the parent is being told of a change; notify then drops further change
    // codes.
    int notifying = 0;
    // The character drawn in place of each one of the text; 0 shows the text itself.
    char password = 0;
};

// Looks the state up afresh, for code that runs after a call which may have destroyed the window.
EditState* find_state(HWND hwnd) {
    ControlServices* services = control_services_of(hwnd);
    return services == nullptr ? nullptr : services->state<EditState>(hwnd);
}

bool multiline(HWND hwnd) { return (style_of(hwnd) & ES_MULTILINE) != 0; }

// The area text is laid out in. A client area 100 wide gives 2 to 98; a very narrow one still gets
// a width of at least 1. Single-line fields also start one pixel lower.
RECT format_rect(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    r.left = static_cast<INT>(r.left + kMargin);
    r.right = static_cast<INT>(std::max<int>(r.left + 1, r.right - kMargin));
    if (!multiline(hwnd)) r.top = static_cast<INT>(r.top + 1);
    return r;
}

// Counts whole lines only: 100 pixels at a line height of 16 give 6. The result is at least 1, so
// paging always moves and scroll_to_caret has a line to aim for.
int visible_lines(HWND hwnd, const EditState& s) {
    const RECT r = format_rect(hwnd);
    return std::max(1, (r.bottom - r.top) / std::max(1, s.line_height));
}

// Rebuilds everything that depends on the font, the client size, the style or the password
// character, and then lays the whole text out again. It has to run after a change to the font, the
// size or the password character; widths and wrap width go in before layout() because lines are
// broken by them.
void measure(HWND hwnd, EditState& s) {
    ControlDc dc(hwnd, s.font);
    const FontSize size = font_size(dc.dc());
    s.line_height = size.height;
    s.average_width = size.average_width;
    EditLayout::Widths widths{};
    for (int c = 0; c < 256; ++c) {
        // With a password character each byte gets that character's width, so caret and mouse
        // positions agree with what is drawn.
        const char ch = s.password != 0 ? s.password : static_cast<char>(c);
        widths[static_cast<std::size_t>(c)] = dc.dc() != 0 ? LOWORD(GetTextExtent(dc.dc(), &ch, 1)) : size.average_width;
    }
    s.layout.set_widths(widths, 8 * size.average_width);
    const DWORD style = style_of(hwnd);
    // Lines wrap only in a multi-line edit that cannot scroll sideways; otherwise the wrap width
    // is 0.
    const bool wraps = (style & ES_MULTILINE) != 0 && (style & ES_AUTOHSCROLL) == 0 && (style & WS_HSCROLL) == 0;
    const RECT r = format_rect(hwnd);
    s.layout.set_wrap_width(wraps ? r.right - r.left : 0);
    s.layout.layout(s.text.text());
}

// Keeps the window record's text in step, for readers in other tasks.
void store_window_text(HWND hwnd, const EditState& s) {
    if (Window* w = current_window_system().tree().find(hwnd)) w->text = s.text.text();
}

void update_scroll_bars(HWND hwnd, const EditState& s) {
    const DWORD style = style_of(hwnd);
    if ((style & WS_VSCROLL) != 0) {
        SetScrollRange(hwnd, SB_VERT, 0, kScrollRange, FALSE);
        const int last = static_cast<int>(s.layout.line_count()) - 1;
        // A single line makes `last` 0, which must not reach the division.
        SetScrollPos(hwnd, SB_VERT, last <= 0 ? 0 : s.top_line * kScrollRange / last, TRUE);
    }
    if ((style & WS_HSCROLL) != 0) {
        SetScrollRange(hwnd, SB_HORZ, 0, kScrollRange, FALSE);
        SetScrollPos(hwnd, SB_HORZ, std::min(kScrollRange, s.x_offset / std::max(1, s.average_width)), TRUE);
    }
}

POINT caret_point(HWND hwnd, const EditState& s) {
    const RECT r = format_rect(hwnd);
    const std::size_t caret = s.text.caret();
    const int line = static_cast<int>(s.layout.line_of(caret));
    return POINT{static_cast<INT>(r.left + s.layout.x_of(s.text.text(), caret) - s.x_offset),
                 static_cast<INT>(r.top + (line - s.top_line) * s.line_height)};
}

void place_caret(HWND hwnd, const EditState& s) {
    // The caret is shared by all windows, so an edit without the focus would move the one another
    // window is showing.
    if (!s.focused) return;
    const POINT p = caret_point(hwnd, s);
    SetCaretPos(p.x, p.y);
}

void scroll_to_caret(HWND hwnd, EditState& s) {
    const int line = static_cast<int>(s.layout.line_of(s.text.caret()));
    const int visible = visible_lines(hwnd, s);
    const int old_top = s.top_line;
    const int old_x = s.x_offset;
    if (line < s.top_line) s.top_line = line;
    if (line >= s.top_line + visible) s.top_line = line - visible + 1;
    const RECT r = format_rect(hwnd);
    const int width = r.right - r.left;
    const int x = s.layout.x_of(s.text.text(), s.text.caret());
    if (x < s.x_offset) s.x_offset = std::max(0, x - width / 4);
    // At width 200 and offset 0, x = 250 gives 250 - 200 + 50 + 1 = 101, leaving the caret 149
    // pixels from the left.
    if (x >= s.x_offset + width) s.x_offset = x - width + width / 4 + 1;
    if (s.top_line != old_top || s.x_offset != old_x) InvalidateRect(hwnd, nullptr, FALSE);
    update_scroll_bars(hwnd, s);
}

// Scrolling comes first because the caret's screen position is worked out from top_line and
// x_offset.
void show_change(HWND hwnd, EditState& s) {
    scroll_to_caret(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
    place_caret(hwnd, s);
}

// Tells the parent; the state may be gone when it returns.
void notify(HWND hwnd, UINT code) {
    EditState* s = find_state(hwnd);
    if (s == nullptr) return;
    const bool change = code == EN_CHANGE || code == EN_UPDATE;
    // A change made while the parent handles EN_UPDATE or EN_CHANGE is shown but not told, which
    // stops endless recursion. Other codes, such as EN_MAXTEXT, still go out.
    if (change && s->notifying > 0) return;
    if (change) ++s->notifying;
    // SendMessage runs the parent's code here, which may destroy this control; the counter is
    // therefore lowered on a state looked up again.
    notify_parent(hwnd, code);
    if (change)
        if (EditState* again = find_state(hwnd)) --again->notifying;
}

void notify_changed(HWND hwnd) {
    // Each call finds the state for itself, so the second does nothing if the window died during
    // the first.
    notify(hwnd, EN_UPDATE);
    notify(hwnd, EN_CHANGE);
}

// Whether the text still fits an edit that may not scroll that way.
bool fits(HWND hwnd, const EditState& s) {
    const DWORD style = style_of(hwnd);
    if ((style & ES_MULTILINE) == 0) {
        if ((style & ES_AUTOHSCROLL) != 0) return true;
        const RECT r = format_rect(hwnd);
        return s.layout.run_width(s.text.text()) <= r.right - r.left;
    }
    if ((style & (ES_AUTOVSCROLL | WS_VSCROLL)) != 0) return true;
    return static_cast<int>(s.layout.line_count()) <= visible_lines(hwnd, s);
}

// Replaces the selection, typed or pasted (`typed`) or by EM_REPLACESEL;
// the notifications follow, so nothing may use the state after.
void replace(HWND hwnd, EditState& s, std::string_view with, bool typed) {
    // Only typed or pasted text can be taken back, so only then is the copy worth making.
    const EditText before = typed ? s.text : EditText();
    // The replaced range is noted before the change, since the selection is gone afterwards and
    // the layout needs to know what was removed.
    const std::size_t at = s.text.selection_start();
    const std::size_t removed = s.text.selection_end() - at;
    const EditText::Change change = s.text.replace_selection(with);
    if (change.changed) {
        // After the replacement the caret stands behind the inserted text, so its distance from
        // `at` is the length really inserted, which may be less than that of `with`.
        s.layout.update(s.text.text(), at, removed, s.text.caret() - at);
        if (typed && !fits(hwnd, s)) {
            // The whole insertion is undone, not just the part that is too long, and the parent
            // gets EN_MAXTEXT without a change notice. The window record has not been touched yet,
            // so it needs no repair.
            s.text = before;
            s.layout.layout(s.text.text());
            notify(hwnd, EN_MAXTEXT);
            return;
        }
        store_window_text(hwnd, s);
        show_change(hwnd, s);
    }
    // The change is stored and shown before either notice, so a parent that reads the text from
    // its handler sees the new one.
    if (change.truncated) notify(hwnd, EN_MAXTEXT);
    if (change.changed) notify_changed(hwnd);
}

// Deletes the selection or, with none, one unit after or before the caret. The parent is told
// last, so callers must not use the state afterwards.
void erase(HWND hwnd, EditState& s, bool forward) {
    if ((style_of(hwnd) & ES_READONLY) != 0) return;
    std::size_t at = s.text.selection_start();
    std::size_t end = s.text.selection_end();
    // Works out what the text object is about to remove, for the layout. Backspace at position 5
    // over a one-byte unit gives at = 4 and end = 5, hence one byte removed and none inserted.
    if (at == end) {
        if (forward) end = s.text.next_unit(at);
        else at = s.text.previous_unit(at);
    }
    const EditText::Change change = forward ? s.text.erase_forward() : s.text.erase_backward();
    // Nothing was removed, as at either end of the text, so the parent hears nothing.
    if (!change.changed) return;
    s.layout.update(s.text.text(), at, end - at, 0);
    store_window_text(hwnd, s);
    show_change(hwnd, s);
    notify_changed(hwnd);
}

// Replaces everything and scrolls back to the start. No notice is sent from here; the WM_SETTEXT
// case sends it afterwards.
void set_text(HWND hwnd, EditState& s, std::string_view text) {
    s.text.set_text(text);
    s.layout.layout(s.text.text());
    s.top_line = 0;
    s.x_offset = 0;
    store_window_text(hwnd, s);
    show_change(hwnd, s);
}

// --- Clipboard -----------------------------------------------------------

void copy(HWND hwnd, const EditState& s) {
    // Password fields never give their text to the clipboard.
    if (!s.text.has_selection() || (style_of(hwnd) & ES_PASSWORD) != 0) return;
    const std::string_view text = s.text.selected();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
    if (block == 0) return;
    if (auto* bytes = static_cast<char*>(GlobalLock(block))) {
        std::memcpy(bytes, text.data(), text.size());
        bytes[text.size()] = '\0';
        GlobalUnlock(block);
    }
    // The block is filled before the clipboard is opened, so the clipboard is held only briefly.
    // Until SetClipboardData takes the block over, it is ours to free; after that it must not be
    // freed here.
    if (!OpenClipboard(hwnd)) {
        GlobalFree(block);
        return;
    }
    // Emptying drops the formats of the previous content and makes this window the owner.
    EmptyClipboard();
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

void paste(HWND hwnd, EditState& s) {
    if ((style_of(hwnd) & ES_READONLY) != 0 || !OpenClipboard(hwnd)) return;
    std::string text;
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(block))) {
            // The block's size bounds the search for the terminator, as another program's data may
            // lack one.
            text.assign(bytes, strnlen(bytes, GlobalSize(block)));
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    // The text has been copied out and the clipboard closed before this, because replace runs the
    // parent's handlers and they may want the clipboard themselves.
    if (!text.empty()) replace(hwnd, s, text, true);
}

void cut(HWND hwnd, EditState& s) {
    if ((style_of(hwnd) & ES_READONLY) != 0 || !s.text.has_selection()) return;
    // The copy must come first, as erase removes the selection it reads.
    copy(hwnd, s);
    erase(hwnd, s, true);
}

// --- Moves ---------------------------------------------------------------

void move_to(HWND hwnd, EditState& s, std::size_t pos, bool extend) {
    s.text.move_caret(pos, extend);
    scroll_to_caret(hwnd, s);
    // The highlight may change on lines far from the caret, so the whole client area is redrawn
    // even when nothing scrolled.
    InvalidateRect(hwnd, nullptr, FALSE);
    place_caret(hwnd, s);
}

std::size_t position_from_point(HWND hwnd, const EditState& s, int x, int y) {
    const RECT r = format_rect(hwnd);
    const int last = static_cast<int>(s.layout.line_count()) - 1;
    int line = s.top_line + (y < r.top ? -1 : (y - r.top) / std::max(1, s.line_height));
    // The clamp relies on the layout having at least one line.
    line = std::clamp(line, 0, last);
    return s.layout.position_at(s.text.text(), static_cast<std::size_t>(line), x - r.left + s.x_offset);
}

std::size_t vertical_target(const EditState& s, int lines) {
    const std::size_t caret = s.text.caret();
    const int line = static_cast<int>(s.layout.line_of(caret));
    const int last = static_cast<int>(s.layout.line_count()) - 1;
    const int target = std::clamp(line + lines, 0, last);
    return s.layout.position_at(s.text.text(), static_cast<std::size_t>(target), s.layout.x_of(s.text.text(), caret));
}

bool key_down(HWND hwnd, EditState& s, WPARAM vk) {
    const bool shift = key_held(VK_SHIFT);
    const bool control = key_held(VK_CONTROL);
    const bool many = multiline(hwnd);
    const std::size_t caret = s.text.caret();
    const EditLine& line = s.layout.line(s.layout.line_of(caret));
    switch (vk) {
    case VK_LEFT:
        if (s.text.has_selection() && !shift) move_to(hwnd, s, s.text.selection_start(), false);
        else move_to(hwnd, s, control ? s.text.previous_word(caret) : s.text.previous_unit(caret), shift);
        return true;
    case VK_RIGHT:
        if (s.text.has_selection() && !shift) move_to(hwnd, s, s.text.selection_end(), false);
        else move_to(hwnd, s, control ? s.text.next_word(caret) : s.text.next_unit(caret), shift);
        return true;
    case VK_HOME: move_to(hwnd, s, control ? 0 : line.start, shift); return true;
    case VK_END: move_to(hwnd, s, control ? s.text.length() : line.start + line.length, shift); return true;
    case VK_UP:
    case VK_DOWN:
        if (!many) {
            move_to(hwnd, s, vk == VK_UP ? s.text.previous_unit(caret) : s.text.next_unit(caret), shift);
            return true;
        }
        move_to(hwnd, s, vertical_target(s, vk == VK_UP ? -1 : 1), shift);
        return true;
    case VK_PRIOR:
    case VK_NEXT: {
        if (!many) return false;
        const int page = visible_lines(hwnd, s);
        move_to(hwnd, s, vertical_target(s, vk == VK_PRIOR ? -page : page), shift);
        return true;
    }
    case VK_DELETE:
        if (shift) cut(hwnd, s);
        else erase(hwnd, s, true);
        return true;
    case VK_INSERT:
        if (control) copy(hwnd, s);
        else if (shift) paste(hwnd, s);
        return true;
    case 'C':
        if (control) copy(hwnd, s);
        return control;
    case 'V':
        if (control) paste(hwnd, s);
        return control;
    case 'X':
        if (control) cut(hwnd, s);
        return control;
    default: return false;
    }
}

void typed(HWND hwnd, EditState& s, unsigned char c) {
    const DWORD style = style_of(hwnd);
    // Backspace is taken before the read-only test because erase makes that test itself.
    if (c == 8) {
        erase(hwnd, s, false);
        return;
    }
    if ((style & ES_READONLY) != 0) return;
    if (c == '\r' || c == '\n') {
        // Enter sends a lone carriage return, and the text keeps line ends as the pair.
        if ((style & ES_MULTILINE) != 0) replace(hwnd, s, "\r\n", true);
        return;
    }
    if (c == '\t') {
        if ((style & ES_MULTILINE) != 0) replace(hwnd, s, "\t", true);
        return;
    }
    // Control combinations also arrive as characters: Ctrl+C gives 3 after key_down has already
    // copied. The unsigned type matters, since ANSI letters from 0x80 up would be negative as
    // plain char and be dropped here.
    if (c < 0x20 || c == 0x7F) return;
    const char ch = static_cast<char>(c);
    replace(hwnd, s, std::string_view(&ch, 1), true);
}

// Moves the view and leaves the text's caret where it is, so the caret may end up out of sight
// until the next move or change brings it back.
void scroll_lines(HWND hwnd, EditState& s, int to_top) {
    const int last = std::max(0, static_cast<int>(s.layout.line_count()) - 1);
    to_top = std::clamp(to_top, 0, last);
    if (to_top == s.top_line) return;
    s.top_line = to_top;
    InvalidateRect(hwnd, nullptr, FALSE);
    update_scroll_bars(hwnd, s);
    place_caret(hwnd, s);
}

void vertical_scroll(HWND hwnd, EditState& s, WPARAM request, int thumb) {
    const int page = visible_lines(hwnd, s);
    const int last = std::max(0, static_cast<int>(s.layout.line_count()) - 1);
    switch (request) {
    case SB_LINEUP: scroll_lines(hwnd, s, s.top_line - 1); break;
    case SB_LINEDOWN: scroll_lines(hwnd, s, s.top_line + 1); break;
    case SB_PAGEUP: scroll_lines(hwnd, s, s.top_line - page); break;
    case SB_PAGEDOWN: scroll_lines(hwnd, s, s.top_line + page); break;
    case SB_TOP: scroll_lines(hwnd, s, 0); break;
    case SB_BOTTOM: scroll_lines(hwnd, s, last); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: scroll_lines(hwnd, s, thumb * last / kScrollRange); break;
    default: break;
    }
}

void horizontal_scroll(HWND hwnd, EditState& s, WPARAM request, int thumb) {
    const RECT r = format_rect(hwnd);
    int x = s.x_offset;
    switch (request) {
    case SB_LINEUP: x -= s.average_width; break;
    case SB_LINEDOWN: x += s.average_width; break;
    case SB_PAGEUP: x -= r.right - r.left; break;
    case SB_PAGEDOWN: x += r.right - r.left; break;
    case SB_TOP: x = 0; break;
    case SB_THUMBPOSITION:
    // The thumb counts average characters, matching update_scroll_bars: position 10 at width 7 is
    // 70 pixels.
    case SB_THUMBTRACK: x = thumb * s.average_width; break;
    default: return;
    }
    s.x_offset = std::max(0, x);
    InvalidateRect(hwnd, nullptr, FALSE);
    update_scroll_bars(hwnd, s);
    place_caret(hwnd, s);
}

// --- Painting ------------------------------------------------------------

void paint(HWND hwnd, EditState& s) {
    // The caret is drawn on the same pixels, so it is hidden while they change. The inner block
    // ends the painting before ShowCaret brings it back.
    HideCaret(hwnd);
    {
        ControlPaint p(hwnd, s.font);
        HDC dc = p.dc();
        RECT client;
        GetClientRect(hwnd, &client);
        const HBRUSH brush = control_colours(hwnd, dc, CTLCOLOR_EDIT);
        // Fills the whole background here, since WM_ERASEBKGND is answered without erasing.
        FillRect(dc, &client, brush);
        const bool enabled = IsWindowEnabled(hwnd) != FALSE;
        if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        // Read after the parent and the disabled state have had their say, so that text following
        // a highlighted run returns to the right colour.
        const COLORREF text_colour = GetTextColor(dc);
        SetBkMode(dc, TRANSPARENT);
        const RECT r = format_rect(hwnd);
        const std::string& text = s.text.text();
        const bool show_selection = s.text.has_selection() && (s.focused || (style_of(hwnd) & ES_NOHIDESEL) != 0);
        const std::size_t sel_start = s.text.selection_start();
        const std::size_t sel_end = s.text.selection_end();
        // One line more than fit whole, for the part of a line at the bottom edge.
        const int visible = visible_lines(hwnd, s) + 1;
        for (int i = 0; i < visible; ++i) {
            const std::size_t index = static_cast<std::size_t>(s.top_line + i);
            if (index >= s.layout.line_count()) break;
            const EditLine& line = s.layout.line(index);
            const int y = r.top + i * s.line_height;
            // Runs of one kind (selected or not) without tabs.
            std::size_t a = line.start;
            const std::size_t end = line.start + line.length;
            int x = 0;
            // Each pass draws one run and each tab is a run of its own. "abc", a tab and "def"
            // with 1 to 5 selected split into "a", "bc", the tab, "d" and "ef".
            while (a < end) {
                const bool selected = show_selection && a >= sel_start && a < sel_end;
                std::size_t b = a;
                if (text[a] == '\t') {
                    ++b;
                } else {
                    while (b < end && text[b] != '\t' && (show_selection && b >= sel_start && b < sel_end) == selected) ++b;
                }
                const std::string_view run = std::string_view(text).substr(a, b - a);
                // The starting x goes along because a tab's width depends on where it begins.
                const int w = s.layout.run_width(run, x);
                const int x0 = r.left + x - s.x_offset;
                if (selected) {
                    RECT box{static_cast<INT>(x0), static_cast<INT>(y), static_cast<INT>(x0 + w), static_cast<INT>(y + s.line_height)};
                    FillRect(dc, &box, static_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
                    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
                } else {
                    SetTextColor(dc, text_colour);
                }
                // A tab only moves x on, with its highlight already filled in; TextOut would draw
                // it as a character.
                if (run[0] != '\t') {
                    const std::string shown = s.password != 0 ? std::string(run.size(), s.password) : std::string(run);
                    TextOut(dc, x0, y, shown.data(), static_cast<int>(shown.size()));
                }
                x += w;
                a = b;
            }
        }
    }
    ShowCaret(hwnd);
}

// EM_GETLINE's buffer carries its own size in the first word, which must be read before the text
// overwrites it. The copy gets no terminator, so the caller has to use the returned count: a
// 12-byte line with room for 8 returns 8.
LRESULT get_line(const EditState& s, WPARAM line, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr || line >= s.layout.line_count()) return 0;
    WORD room = 0;
    std::memcpy(&room, out, sizeof room);
    const EditLine& l = s.layout.line(line);
    const std::size_t n = std::min<std::size_t>(l.length, room);
    std::memcpy(out, s.text.text().data() + l.start, n);
    return static_cast<LRESULT>(n);
}

// WPARAM -1 arrives as 0xFFFF in the 16-bit word.
bool is_minus_one(WPARAM w) { return w == 0xFFFF; }

} // namespace

// Finds the state and then serves the message. WM_NCCREATE creates the state, WM_NCDESTROY frees
// it, and without one the window behaves as DefWindowProc makes it. Cases that notify the parent
// do so as their last use of the state.
LRESULT CALLBACK edit_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    EditState* s = control_state<EditState>(hwnd, message);
    if (s == nullptr) return DefWindowProc(hwnd, message, wparam, lparam);
    if (auto r = handle_font_message(hwnd, *s, message, wparam, lparam)) {
        if (message == WM_SETFONT) {
            // The new font changes the widths and with them the line breaks, so the text is
            // measured before it is shown.
            measure(hwnd, *s);
            show_change(hwnd, *s);
        }
        return *r;
    }
    switch (message) {
    case WM_NCCREATE: {
        // The style and first text come from the creation data. Nothing is laid out yet; WM_CREATE
        // does that by calling measure.
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lparam);
        const DWORD style = static_cast<DWORD>(cs->style);
        s->text = EditText((style & ES_MULTILINE) != 0);
        s->text.set_case((style & ES_UPPERCASE) != 0 ? CaseFold::upper
                         : (style & ES_LOWERCASE) != 0 ? CaseFold::lower
                                                       : CaseFold::none);
        if ((style & ES_PASSWORD) != 0 && (style & ES_MULTILINE) == 0) s->password = '*';
        s->text.set_text(cs->lpszName != nullptr ? cs->lpszName : "");
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
    case WM_CREATE:
        measure(hwnd, *s);
        store_window_text(hwnd, *s);
        update_scroll_bars(hwnd, *s);
        return 0;
    case WM_NCDESTROY: {
        // The default handling runs while the state still exists; after the release `s` dangles,
        // so only the saved result is used.
        const LRESULT r = DefWindowProc(hwnd, message, wparam, lparam);
        release_control_state(hwnd);
        return r;
    }
    case WM_SIZE:
        // A new width can change the wrapping, and with it the caret's line.
        measure(hwnd, *s);
        show_change(hwnd, *s);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (multiline(hwnd) ? DLGC_WANTALLKEYS : 0);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd, *s); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETTEXT:
        set_text(hwnd, *s, lparam != 0 ? reinterpret_cast<LPCSTR>(lparam) : "");
        notify_changed(hwnd);
        return TRUE;
    case WM_GETTEXT: {
        auto* out = reinterpret_cast<char*>(lparam);
        if (out == nullptr || wparam == 0) return 0;
        // One byte is kept for the terminator: 10 characters into a buffer of 5 copy 4. The zero
        // test above matters because 0 - 1 would become a huge count.
        const std::size_t n = std::min<std::size_t>(s->text.length(), wparam - 1u);
        std::memcpy(out, s->text.text().data(), n);
        out[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(s->text.length());
    case WM_SETFOCUS:
        // Set before place_caret, which does nothing for an edit without the focus.
        s->focused = true;
        CreateCaret(hwnd, 0, 1, s->line_height);
        place_caret(hwnd, *s);
        ShowCaret(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        notify(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        // Losing the focus ends a drag, so later mouse moves no longer extend the selection.
        s->selecting = false;
        DestroyCaret();
        InvalidateRect(hwnd, nullptr, FALSE);
        notify(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        // SetFocus sends messages and so runs the parent's EN_SETFOCUS handler, after which `s`
        // may be gone.
        EditState* again = find_state(hwnd);
        if (again == nullptr) return 0;
        const std::size_t pos = position_from_point(hwnd, *again, static_cast<INT>(LOWORD(lparam)), static_cast<INT>(HIWORD(lparam)));
        move_to(hwnd, *again, pos, (wparam & MK_SHIFT) != 0);
        again->selecting = true;
        // With the capture, moves and the release still arrive when the pointer leaves the window.
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->selecting) {
            const std::size_t pos = position_from_point(hwnd, *s, static_cast<INT>(LOWORD(lparam)), static_cast<INT>(HIWORD(lparam)));
            // Moves within one character are skipped, as each move_to repaints the whole control.
            if (pos != s->text.caret()) move_to(hwnd, *s, pos, true);
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->selecting) {
            s->selecting = false;
            ReleaseCapture();
        }
        return 0;
    case WM_LBUTTONDBLCLK: {
        const std::size_t pos = position_from_point(hwnd, *s, static_cast<INT>(LOWORD(lparam)), static_cast<INT>(HIWORD(lparam)));
        const std::size_t start = s->text.previous_word(s->text.next_unit(pos));
        std::size_t end = start;
        const std::string& t = s->text.text();
        while (end < t.size() && t[end] != ' ' && t[end] != '\t' && t[end] != '\r' && t[end] != '\n') ++end;
        s->text.select(start, end);
        show_change(hwnd, *s);
        return 0;
    }
    case WM_KEYDOWN:
        if (key_down(hwnd, *s, wparam)) return 0;
        break;
    case WM_CHAR: typed(hwnd, *s, static_cast<unsigned char>(wparam)); return 0;
    case WM_CUT: cut(hwnd, *s); return 0;
    case WM_COPY: copy(hwnd, *s); return 0;
    case WM_PASTE: paste(hwnd, *s); return 0;
    case WM_CLEAR: erase(hwnd, *s, true); return 0;
    // No undo history is kept, so all three answer that nothing can be undone.
    case WM_UNDO:
    case EM_UNDO:
    case EM_CANUNDO: return FALSE;
    case EM_EMPTYUNDOBUFFER: return 0;
    case WM_VSCROLL: vertical_scroll(hwnd, *s, wparam, static_cast<INT>(LOWORD(lparam))); return 0;
    case WM_HSCROLL: horizontal_scroll(hwnd, *s, wparam, static_cast<INT>(LOWORD(lparam))); return 0;
    case EM_SCROLL: vertical_scroll(hwnd, *s, wparam, 0); return 0;
    case EM_GETSEL: return MAKELONG(s->text.selection_start(), s->text.selection_end());
    case EM_SETSEL: {
        const WORD start = LOWORD(lparam);
        const WORD end = HIWORD(lparam);
        // A start of -1 drops the selection and leaves the caret in place.
        if (start == 0xFFFF) s->text.select(s->text.caret(), s->text.caret());
        else s->text.select(start, end >= 0x7FFF ? s->text.length() : end);
        // Only wParam 0 scrolls the caret into view; other values leave the view alone.
        if (wparam == 0) scroll_to_caret(hwnd, *s);
        InvalidateRect(hwnd, nullptr, FALSE);
        place_caret(hwnd, *s);
        return 0;
    }
    case EM_REPLACESEL:
        // Passing false skips the fit test. The read-only style is not looked at either, so a
        // program can fill a field the user cannot edit.
        replace(hwnd, *s, lparam != 0 ? reinterpret_cast<LPCSTR>(lparam) : "", false);
        return 0;
    case EM_GETMODIFY: return s->text.modified() ? TRUE : FALSE;
    case EM_SETMODIFY: s->text.set_modified(wparam != 0); return 0;
    case EM_LIMITTEXT: s->text.set_limit(wparam); return 0;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(s->layout.line_count());
    case EM_LINEINDEX: {
        // -1 asks for the caret's line; a line past the last one gives -1.
        const std::size_t line = is_minus_one(wparam) ? s->layout.line_of(s->text.caret()) : wparam;
        return line < s->layout.line_count() ? static_cast<LRESULT>(s->layout.line(line).start) : -1;
    }
    case EM_LINEFROMCHAR:
        return static_cast<LRESULT>(s->layout.line_of(is_minus_one(wparam) ? s->text.selection_start() : wparam));
    case EM_LINELENGTH: {
        if (is_minus_one(wparam)) {
            // What of the selection's lines lies outside the selection.
            const EditLine& first = s->layout.line(s->layout.line_of(s->text.selection_start()));
            const EditLine& last = s->layout.line(s->layout.line_of(s->text.selection_end()));
            // With a selection from 3 to 12, a first line at 0 and a last line at 7 of length 10,
            // the sum is 3 + (17 - 12) = 8. The min covers a selection that ends inside the line
            // break, where the unsigned difference would wrap.
            return static_cast<LRESULT>((s->text.selection_start() - first.start) +
                                        (last.start + last.length - std::min(s->text.selection_end(), last.start + last.length)));
        }
        return static_cast<LRESULT>(s->layout.line(s->layout.line_of(wparam)).length);
    }
    case EM_GETLINE: return get_line(*s, wparam, lparam);
    case EM_LINESCROLL:
        // The low word counts lines and the high word average characters: 3 at width 7 scrolls 21
        // pixels sideways.
        scroll_lines(hwnd, *s, s->top_line + static_cast<INT>(LOWORD(lparam)));
        if (HIWORD(lparam) != 0) {
            s->x_offset = std::max(0, s->x_offset + static_cast<INT>(HIWORD(lparam)) * s->average_width);
            InvalidateRect(hwnd, nullptr, FALSE);
            place_caret(hwnd, *s);
        }
        return TRUE;
    case EM_GETFIRSTVISIBLELINE: return s->top_line;
    case EM_GETTHUMB: return GetScrollPos(hwnd, SB_VERT);
    case EM_GETRECT:
        if (lparam != 0) *reinterpret_cast<RECT*>(lparam) = format_rect(hwnd);
        return 0;
    case EM_SETREADONLY: {
        const DWORD style = style_of(hwnd);
        // Read-only is kept solely as a window style, which the editing functions read each time,
        // so the change works from the next key on.
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(wparam != 0 ? style | ES_READONLY : style & ~ES_READONLY));
        return TRUE;
    }
    case EM_SETPASSWORDCHAR:
        if (multiline(hwnd)) return FALSE;
        s->password = static_cast<char>(wparam);
        // Masked text is measured by the password character, so the width table must be rebuilt; 0
        // goes back to the real widths.
        measure(hwnd, *s);
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(s->password);
    case EM_SETTABSTOPS:
    case EM_FMTLINES: return TRUE;
    case EM_GETHANDLE:
    case EM_SETHANDLE: return 0;
    default: break;
    }
    // Reached by messages without a case and by keys that key_down did not use.
    return DefWindowProc(hwnd, message, wparam, lparam);
}

} // namespace winsys::user::controls
