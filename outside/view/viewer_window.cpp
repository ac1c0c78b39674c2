/*
 * Runs a viewer window: scrolling, painting, switching between text and hex, searching, and the
 * Find dialog with its keys. Messages enter through VIEWERWNDPROC, which looks up the Viewer and
 * passes it to the helpers; these change top, left, mode or match, invalidate the window and let
 * update_scroll_bars bring the bars and the status line into step. Rows are text lines or hex rows
 * depending on the mode, while a match is a byte offset in the file and so holds in both.
 * start_viewer must run once the window handle is stored, and the Viewer is freed in WM_NCDESTROY.
 */
#include "outside/view/viewer_window.h"

#include "outside/view/display_text.h"
#include "outside/view/view_exports.h"
#include "outside/view/view_ids.h"
#include "outside/view/viewer_texts.h"
#include "winsys/base/context/task_context.h"
#include "winsys/windows.h"

#include <algorithm>
#include <string>
#include <utility>

namespace ordano::outside::view {

namespace {

constexpr int kStatusId = 1;
constexpr int kMargin = 2;          // pixels left of the first column
constexpr int kScrollLimit = 32767; // the most a scroll bar's range holds

struct Area {
    int width = 0;
    int height = 0;
};

// The client area less the status line at the bottom; in a very low window the height stops at 0
// rather than going negative.
Area text_area(const Viewer& v) {
    RECT r{};
    GetClientRect(v.window, &r);
    return {r.right - r.left, std::max(0, r.bottom - r.top - v.status_height)};
}

// Whole rows only, and at least one, so paging and the scroll limits have something to work with.
// A height of 330 with lines of 16 gives 20; paint draws the cut-off row below them as well.
std::size_t rows_shown(const Viewer& v) {
    return static_cast<std::size_t>(std::max(1, text_area(v).height / std::max(1, v.line_height)));
}

std::size_t columns_shown(const Viewer& v) {
    return static_cast<std::size_t>(
        std::max(1, (text_area(v).width - kMargin) / std::max(1, v.char_width)));
}

std::size_t row_count(const Viewer& v) {
    if (v.mode == ViewMode::text) return v.file.index().line_count();
    // Rounded up, so a last row that is only partly filled counts: 33 bytes make 3 rows.
    return (static_cast<std::size_t>(v.file.size()) + kHexRowBytes - 1) / kHexRowBytes;
}

std::size_t width_in_columns(const Viewer& v) {
    return v.mode == ViewMode::text ? v.widest : kHexRowColumns;
}

// The largest top that still fills the window: 100 rows with 30 shown give 70. When all rows fit
// it is 0; the test comes first because the unsigned difference would wrap.
std::size_t last_top(const Viewer& v) {
    const std::size_t rows = row_count(v), shown = rows_shown(v);
    return rows > shown ? rows - shown : 0;
}

std::size_t last_left(const Viewer& v) {
    const std::size_t wide = width_in_columns(v), shown = columns_shown(v);
    return wide > shown ? wide - shown : 0;
}

// A range wider than a scroll bar holds is scaled onto it, so every line is reached.
int bar_position(std::size_t value, std::size_t last) {
    if (last <= kScrollLimit) return static_cast<int>(value);
    // For example, with last 100000 the value 50000 lands on 16383, and last itself on 32767. The
    // product is formed in 64 bits before the division.
    return static_cast<int>(static_cast<unsigned long long>(value) * kScrollLimit / last);
}

// The inverse of bar_position, for a dragged thumb. Both divisions round down, so a scaled
// position may come back slightly lower: 16383 of last 100000 gives 49998, not 50000. The end of
// the bar gives last exactly.
std::size_t value_of_position(int pos, std::size_t last) {
    if (last <= kScrollLimit) return static_cast<std::size_t>(std::max(pos, 0));
    return static_cast<std::size_t>(static_cast<unsigned long long>(std::max(pos, 0)) * last /
                                    kScrollLimit);
}

// The bytes of text line `line`, its end cut off, no more than `limit` of them.
std::vector<std::uint8_t> line_bytes(Viewer& v, std::size_t line, std::size_t limit) {
    // `line` must be below line_count, as line_start does not check it. Two bytes beyond the limit
    // are asked for, so a line that just fits comes with its whole CR LF: with limit 10, a line of
    // 10 bytes and CR LF is read as 12, stripped and kept as 10. The cut to the limit comes last.
    const LineIndex& index = v.file.index();
    const std::uint32_t start = index.line_start(line);
    const std::uint32_t length = index.next_start(line) - start;
    std::vector<std::uint8_t> bytes =
        v.file.read(start, static_cast<std::uint32_t>(std::min<std::size_t>(length, limit + 2)));
    const auto kept = without_line_end(bytes);
    bytes.resize(std::min(kept.size(), limit));
    return bytes;
}

void show_status(Viewer& v) {
    const std::string text = v.mode == ViewMode::text
                                 ? lines_status(v.top, rows_shown(v), row_count(v))
                                 : bytes_status(v.top, rows_shown(v), v.file.size());
    SetWindowText(v.status, text.c_str());
}

void update_scroll_bars(Viewer& v) {
    // Setting a range can show or hide a bar, which resizes the client area and sends WM_SIZE, and
    // that calls this function again. The flag turns the inner call away; the second pass below
    // picks up the new size.
    if (v.sizing) return;
    v.sizing = true;
    // Twice: a bar that comes takes room, which may bring the other.
    for (int pass = 0; pass < 2; ++pass) {
        // Clamped anew in each pass, since the limits depend on the room the bars leave. Callers
        // that shorten the content or change the mode rely on this to bring top and left back into
        // range.
        v.top = std::min(v.top, last_top(v));
        v.left = std::min(v.left, last_left(v));
        const std::size_t lt = last_top(v), ll = last_left(v);
        // bar_position(lt, lt) is the end of the range: lt itself, or 32767 when it is scaled.
        // With a range of 0 to 0 the bar disappears.
        SetScrollRange(v.window, SB_VERT, 0, bar_position(lt, lt), FALSE);
        SetScrollPos(v.window, SB_VERT, bar_position(v.top, lt), TRUE);
        SetScrollRange(v.window, SB_HORZ, 0, bar_position(ll, ll), FALSE);
        SetScrollPos(v.window, SB_HORZ, bar_position(v.left, ll), TRUE);
    }
    v.sizing = false;
    show_status(v);
}

// Callers may pass values past the end, which are cut here, but must keep an unsigned value from
// going below 0 themselves. When nothing moves, nothing is redrawn.
void scroll_to(Viewer& v, std::size_t top, std::size_t left) {
    top = std::min(top, last_top(v));
    left = std::min(left, last_left(v));
    if (top == v.top && left == v.left) return;
    v.top = top;
    v.left = left;
    InvalidateRect(v.window, nullptr, TRUE);
    update_scroll_bars(v);
}

void place_status(Viewer& v) {
    RECT r{};
    GetClientRect(v.window, &r);
    // Its border shows only above it: the other edges lie just outside the client area.
    MoveWindow(v.status, -1, r.bottom - v.status_height, r.right + 2, v.status_height + 1, TRUE);
}

// A file changed on the disk: indexed again, the top line kept where it can be.
void follow_file_changes(Viewer& v) {
    if (!v.file.refresh()) return;
    // The old offset may point at other bytes now, so the selection goes. The width starts again
    // from the longest line in bytes, and paint raises it where the expanded text turns out wider.
    v.match.reset();
    v.widest = v.file.index().longest_line();
    InvalidateRect(v.window, nullptr, TRUE);
    update_scroll_bars(v);
}

void set_mode(Viewer& v, ViewMode mode) {
    HMENU menu = GetMenu(v.window);
    // The check marks are set before the early return: a new Viewer is already in text mode, and
    // its menu still needs its mark.
    CheckMenuItem(menu, cmd_text,
                  MF_BYCOMMAND | (mode == ViewMode::text ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(menu, cmd_hex,
                  MF_BYCOMMAND | (mode == ViewMode::hex ? MF_CHECKED : MF_UNCHECKED));
    if (mode == v.mode) return;
    // The same place of the file stays at the top.
    const LineIndex& index = v.file.index();
    if (mode == ViewMode::hex) {
        // A line starting at byte 100 puts row 6, bytes 96 to 111, at the top. An empty file has
        // no line start to ask for.
        v.top = index.line_count() == 0 ? 0 : index.line_start(v.top) / kHexRowBytes;
    } else {
        v.top = index.line_of(static_cast<std::uint32_t>(v.top * kHexRowBytes));
    }
    // Set before update_scroll_bars, which counts rows and columns by the mode and cuts the new
    // top to fit.
    v.mode = mode;
    v.left = 0;
    InvalidateRect(v.window, nullptr, TRUE);
    update_scroll_bars(v);
}

// Draws `text` from column `first` at `y`, the columns [mark_from, mark_to) selected.
void draw_row(HDC dc, const Viewer& v, int y, const std::string& text, std::size_t first,
              std::size_t mark_from, std::size_t mark_to) {
    // One column more than fits whole, so the right edge is filled by a cut-off character.
    const std::size_t shown = columns_shown(v) + 1;
    const std::string part = first < text.size() ? text.substr(first, shown) : std::string();
    if (!part.empty()) TextOut(dc, kMargin, y, part.c_str(), static_cast<int>(part.size()));
    if (mark_from >= mark_to) return;
    // Columns count from the start of the row, so the mark is cut to the visible part and then
    // shifted by `first`. With first 10 and a mark from 8 to 14, four characters are drawn again
    // at the left margin in the highlight colours. The position relies on the font's fixed width.
    const std::size_t from = std::max(mark_from, first), to = std::min(mark_to, first + shown);
    if (from >= to || from >= text.size()) return;
    const std::string marked = text.substr(from, to - from);
    const COLORREF old_back = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    const COLORREF old_text = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOut(dc, kMargin + static_cast<int>(from - first) * v.char_width, y, marked.c_str(),
            static_cast<int>(marked.size()));
    SetBkColor(dc, old_back);
    SetTextColor(dc, old_text);
}

void paint(Viewer& v) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(v.window, &ps);
    if (dc == 0) return;
    const HGDIOBJ old_font = SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    const std::size_t rows = rows_shown(v) + 1;
    const std::size_t total = row_count(v);
    // How much of each line is read, so a very long line costs no more than the part up to the
    // right edge.
    const std::size_t need = v.left + columns_shown(v) + 1;
    const std::size_t match_length = v.find.what.size();
    bool wider = false;
    for (std::size_t r = 0; r < rows && v.top + r < total; ++r) {
        const std::size_t row = v.top + r;
        const int y = static_cast<int>(r) * v.line_height;
        if (y >= text_area(v).height) break;
        std::size_t mark_from = 0, mark_to = 0;
        if (v.mode == ViewMode::text) {
            const std::vector<std::uint8_t> bytes = line_bytes(v, row, need);
            const std::string text = expand_line(bytes);
            // Fewer bytes than asked for means the line was read to its end, so its text shows the
            // full width.
            if (text.size() > v.widest && bytes.size() < need) {
                v.widest = text.size();
                wider = true;
            }
            if (v.match) {
                const std::uint32_t start = v.file.index().line_start(row);
                const std::uint32_t end = v.file.index().next_start(row);
                if (*v.match<end&& * v.match + match_length> start) {
                    // Offsets within the line. For a line starting at 100 and a match of 5 bytes
                    // at 110, a is 10 and b is 15. A match that began before this line is marked
                    // from 0, and one that runs past the bytes read stops there.
                    const std::size_t a = *v.match > start ? *v.match - start : 0;
                    const std::size_t b =
                        std::min<std::size_t>(*v.match + match_length - start, bytes.size());
                    mark_from = column_of(bytes, a);
                    mark_to = column_of(bytes, b);
                }
            }
            draw_row(dc, v, y, text, v.left, mark_from, mark_to);
        } else {
            const auto offset = static_cast<std::uint32_t>(row * kHexRowBytes);
            const std::vector<std::uint8_t> bytes = v.file.read(offset, kHexRowBytes);
            const std::string text = hex_row(offset, bytes);
            if (v.match && *v.match<offset + kHexRowBytes&& * v.match + match_length> offset) {
                // A match across rows is marked in each: 4 bytes at offset 46 give bytes 14 to 15
                // of the row at 32 and 0 to 1 of the row at 48.
                const std::size_t a = *v.match > offset ? *v.match - offset : 0;
                const std::size_t b =
                    std::min<std::size_t>(*v.match + match_length - offset, kHexRowBytes);
                mark_from = hex_column(a);
                // The mark ends behind the two digits of the last byte. The overlap test above
                // makes b at least 1, so b - 1 does not wrap.
                mark_to = hex_column(b - 1) + 2;
            }
            draw_row(dc, v, y, text, v.left, mark_from, mark_to);
        }
    }
    SelectObject(dc, old_font);
    EndPaint(v.window, &ps);
    // Left until the painting is over, because new bars can resize the window and change the
    // numbers the loop works with.
    if (wider) update_scroll_bars(v);
}

// The Find dialog moved off the row of the match, below it or else above it.
void keep_dialog_off_row(Viewer& v, std::size_t row) {
    if (v.find_dialog == 0 || row < v.top) return;
    POINT p{0, static_cast<INT>(static_cast<int>(row - v.top) * v.line_height)};
    ClientToScreen(v.window, &p);
    RECT d{};
    GetWindowRect(v.find_dialog, &d);
    const int row_top = p.y, row_bottom = p.y + v.line_height;
    // Only the heights are compared; a dialog wholly above or below the row stays where it is.
    if (d.bottom <= row_top || d.top >= row_bottom) return;
    const int h = d.bottom - d.top;
    int y = row_bottom + v.line_height;
    // With a row at 300 to 316, lines of 16, a dialog 150 high and a screen of 480, y is 332 and
    // the dialog would end at 482, so it goes to 134 instead.
    if (y + h > GetSystemMetrics(SM_CYSCREEN)) y = std::max(0, row_top - v.line_height - h);
    SetWindowPos(v.find_dialog, 0, d.left, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Selects the match at `at` and scrolls it into view, a third down the page when it was out of it.
void show_match(Viewer& v, std::uint32_t at) {
    const std::size_t rows = rows_shown(v);
    std::size_t row = 0, column = 0;
    if (v.mode == ViewMode::text) {
        row = v.file.index().line_of(at);
        const std::uint32_t start = v.file.index().line_start(row);
        // Bytes and columns can differ in text, so the line is read up to and including the
        // match's first byte and column_of works out the column.
        column = column_of(line_bytes(v, row, at - start + 1), at - start);
    } else {
        row = at / kHexRowBytes;
        column = hex_column(at % kHexRowBytes);
    }
    std::size_t top = v.top, left = v.left;
    // With 30 rows shown, a match in row 100 sets top to 90; one in the first 10 rows sets it to
    // 0.
    if (row < v.top || row >= v.top + rows) top = row > rows / 3 ? row - rows / 3 : 0;
    const std::size_t columns = columns_shown(v);
    if (column < v.left || column + v.find.what.size() > v.left + columns)
        left = column > columns / 4 ? column - columns / 4 : 0;
    v.match = at;
    // Needed even when the match is already in view: scroll_to then returns without redrawing, and
    // the mark would not change.
    InvalidateRect(v.window, nullptr, TRUE);
    scroll_to(v, top, left);
    update_scroll_bars(v);
    // Comes last, since it places the row by the final top.
    keep_dialog_off_row(v, row);
}

void on_key(Viewer& v, WPARAM key) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // A page is one row less than the window shows, so one row stays in sight as a guide, but it
    // is at least 1.
    const std::size_t page = std::max<std::size_t>(rows_shown(v) > 1 ? rows_shown(v) - 1 : 1, 1);
    // Stops at 0, where the unsigned subtraction would wrap. Moves forward need no such care, as
    // scroll_to cuts them.
    const auto back = [](std::size_t value, std::size_t by) { return value > by ? value - by : 0; };
    switch (key) {
    case VK_UP:
        scroll_to(v, back(v.top, 1), v.left);
        break;
    case VK_DOWN:
        scroll_to(v, v.top + 1, v.left);
        break;
    case VK_PRIOR:
        scroll_to(v, back(v.top, page), v.left);
        break;
    case VK_NEXT:
        scroll_to(v, v.top + page, v.left);
        break;
    case VK_HOME:
        ctrl ? scroll_to(v, 0, 0) : scroll_to(v, v.top, 0);
        break;
    case VK_END:
        ctrl ? scroll_to(v, last_top(v), 0) : scroll_to(v, v.top, last_left(v));
        break;
    case VK_LEFT:
        scroll_to(v, v.top, back(v.left, 1));
        break;
    case VK_RIGHT:
        scroll_to(v, v.top, v.left + 1);
        break;
    case VK_ESCAPE:
        // This frees the Viewer before it returns, through WM_NCDESTROY, so `v` must not be used
        // afterwards. The same holds for the Close command.
        DestroyWindow(v.window);
        break;
    case VK_F3:
        find_next(v);
        break;
    default:
        break;
    }
}

// A WM_VSCROLL or WM_HSCROLL request on `value`, which runs up to `last`.
std::size_t scrolled(WPARAM code, int pos, std::size_t value, std::size_t last, std::size_t page) {
    // `pos` matters only for the two thumb codes. Other codes, such as the end of a scroll, leave
    // the value as it is.
    switch (code) {
    case SB_LINEUP:
        return value > 0 ? value - 1 : 0;
    case SB_LINEDOWN:
        return std::min(value + 1, last);
    case SB_PAGEUP:
        return value > page ? value - page : 0;
    case SB_PAGEDOWN:
        return std::min(value + page, last);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return std::min(value_of_position(pos, last), last);
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return last;
    default:
        return value;
    }
}

void command(Viewer& v, WPARAM id) {
    switch (id) {
    case cmd_close:
        DestroyWindow(v.window);
        break;
    case cmd_find:
        open_find_dialog(v);
        break;
    case cmd_find_next:
        find_next(v);
        break;
    case cmd_text:
        set_mode(v, ViewMode::text);
        break;
    case cmd_hex:
        set_mode(v, ViewMode::hex);
        break;
    default:
        break;
    }
}

void measure_font(Viewer& v) {
    const HDC dc = GetDC(v.window);
    if (dc == 0) return;
    // Must be the font paint selects, or rows and columns would not match what is drawn. Without a
    // DC the defaults in Viewer stay.
    const HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    TEXTMETRIC tm{};
    if (GetTextMetrics(dc, &tm)) {
        v.char_width = std::max<int>(1, tm.tmAveCharWidth);
        v.line_height = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
    }
    SelectObject(dc, old);
    ReleaseDC(v.window, dc);
    v.status_height = v.line_height + 6;
}

} // namespace

void find_next(Viewer& v) {
    if (v.find.what.empty()) {
        open_find_dialog(v);
        return;
    }
    // Comes before the starting point is chosen: it drops a match that no longer holds and cuts
    // top to the new index, which line_start below needs.
    follow_file_changes(v);
    std::uint32_t from = 0;
    if (v.match) {
        // One byte on, not behind the whole match, so a match that overlaps the last one can be
        // found too. Without a match the search starts at the top row shown.
        from = *v.match + 1;
    } else if (v.mode == ViewMode::text) {
        from = v.file.index().line_count() == 0 ? 0 : v.file.index().line_start(v.top);
    } else {
        from = static_cast<std::uint32_t>(v.top * kHexRowBytes);
    }
    const HCURSOR old = SetCursor(LoadCursor(0, IDC_WAIT));
    // A match on the last byte makes `from` equal to the size; the minimum keeps the start within
    // the file.
    const auto found = find_wrapping(v.file, v.find, std::min(from, v.file.size()));
    SetCursor(old);
    if (!found) {
        MessageBox(v.find_dialog != 0 ? v.find_dialog : v.window,
                   not_found_text(v.find.what).c_str(), kViewerCaption, MB_OK | MB_ICONASTERISK);
        return;
    }
    show_match(v, *found);
}

void open_find_dialog(Viewer& v) {
    if (v.find_dialog != 0 && IsWindow(v.find_dialog)) {
        SetActiveWindow(v.find_dialog);
        return;
    }
    const HINSTANCE self = winsys::kernel::current_context().module_instance;
    const auto procedure = reinterpret_cast<DLGPROC>(GetProcAddress(self, kFindProcedureName));
    v.find_dialog = CreateDialog(self, kFindDialog, v.window, procedure);
    // The hook is set only for a dialog that exists, and only once; close_find_dialog removes it.
    if (v.find_dialog != 0 && v.find_keys == 0) {
        const auto hook = reinterpret_cast<HOOKPROC>(GetProcAddress(self, kFindKeyHookName));
        v.find_keys = SetWindowsHookEx(WH_KEYBOARD, hook, self, GetCurrentTask());
    }
}

void close_find_dialog(Viewer& v) {
    if (v.find_keys != 0) UnhookWindowsHookEx(v.find_keys);
    v.find_keys = 0;
    // The handle is cleared before the dialog is destroyed, so a second call, such as the one from
    // WM_DESTROY after Cancel, finds nothing left to do.
    const HWND dialog = std::exchange(v.find_dialog, 0);
    if (dialog != 0 && IsWindow(dialog)) DestroyWindow(dialog);
}

LRESULT CALLBACK VIEWFINDKEYHOOK(int code, WPARAM key, LPARAM data) {
    const HWND active = GetActiveWindow();
    Viewer* v = code == HC_ACTION ? viewer_of_window(active) : nullptr;
    // Bit 31 of the key data is clear for a press and set for a release.
    const bool pressed = (data & 0x80000000L) == 0;
    // The lookup also succeeds when the viewer's own window is active, so the dialog is compared
    // here; otherwise the viewer would lose its Escape.
    if (v != nullptr && active == v->find_dialog &&
        (key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB)) {
        if (pressed) {
            MSG msg{};
            msg.hwnd = GetFocus();
            msg.message = WM_KEYDOWN;
            msg.wParam = key;
            msg.lParam = data;
            // Escape leads to IDCANCEL and close_find_dialog, which unhooks this very hook, so `v`
            // is not used after the call. The 1 returned keeps both press and release from the
            // task's message loop.
            IsDialogMessage(active, &msg);
        }
        return 1;
    }
    // The hook is the one this task's viewer set; the other hooks come after it.
    DWORD own = 0;
    const HTASK task = GetCurrentTask();
    for (const auto& [_, viewer] : view_state().viewers)
        if (viewer->task == task && viewer->find_keys != 0) own = viewer->find_keys;
    return CallNextHookEx(own, code, key, data);
}

LRESULT CALLBACK VIEWERWNDPROC(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    Viewer* v = viewer_of_window(hwnd);
    // Before CreateWindow returns the viewer does not know its window yet.
    if (v == nullptr) return DefWindowProc(hwnd, message, wparam, lparam);
    switch (message) {
    case WM_SIZE:
        // A WM_SIZE can come before start_viewer has made the status line.
        if (v->status != 0) {
            place_status(*v);
            update_scroll_bars(*v);
        }
        return 0;
    case WM_PAINT:
        // Runs before BeginPaint, so the repaint it may ask for is covered by this same painting.
        follow_file_changes(*v);
        paint(*v);
        return 0;
    case WM_ACTIVATE:
        if (wparam != WA_INACTIVE) {
            SetFocus(hwnd);
            follow_file_changes(*v);
        }
        return 0;
    case WM_KEYDOWN:
        on_key(*v, wparam);
        return 0;
    case WM_VSCROLL: {
        const std::size_t last = last_top(*v);
        // The bar's request is in wparam and the thumb position in the low word of lparam, a
        // signed 16-bit number, which is why longer ranges are scaled.
        scroll_to(*v,
                  scrolled(wparam, static_cast<short>(LOWORD(lparam)), v->top, last,
                           std::max<std::size_t>(rows_shown(*v) - 1, 1)),
                  v->left);
        return 0;
    }
    case WM_HSCROLL: {
        const std::size_t last = last_left(*v);
        scroll_to(*v, v->top,
                  scrolled(wparam, static_cast<short>(LOWORD(lparam)), v->left, last,
                           std::max<std::size_t>(columns_shown(*v) / 2, 1)));
        return 0;
    }
    case WM_COMMAND:
        command(*v, wparam);
        return 0;
    case WM_DESTROY:
        close_find_dialog(*v);
        return 0;
    case WM_NCDESTROY: {
        // The viewer is closed: its owner's TVLVIEWACTIVE answers 0 from now on.
        auto& viewers = view_state().viewers;
        for (auto it = viewers.begin(); it != viewers.end(); ++it) {
            if (it->second.get() == v) {
                // This frees `v`, so only the message's own arguments are used below, and the loop
                // ends before it would step an erased iterator.
                viewers.erase(it);
                break;
            }
        }
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
    default:
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

void start_viewer(Viewer& v) {
    // Comes first, because the status line's height and the row count follow from the font.
    measure_font(v);
    v.status = CreateWindow("static", "", WS_CHILD | WS_VISIBLE | WS_BORDER | SS_LEFT, 0, 0, 0, 0,
                            v.window, static_cast<HMENU>(kStatusId),
                            winsys::kernel::current_context().module_instance, nullptr);
    v.widest = v.file.index().longest_line();
    set_mode(v, looks_binary(v.file.first_bytes()) ? ViewMode::hex : ViewMode::text);
    // set_mode returns early for a text file, as that is the starting mode, so the status line and
    // the bars are set up here for both cases.
    place_status(v);
    update_scroll_bars(v);
}

} // namespace ordano::outside::view
