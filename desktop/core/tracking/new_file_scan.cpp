/*
 * Finds what a program left in its item's directory and offers it for import. run_new_file_scan
 * lists the directory of the window, drops headers, entries older than the start stamp and entries
 * that already have a header, and collects the rest in s.launch.new_files. That list is also the
 * lock against a second scan: while it holds entries another call returns at once, so each way out
 * after the collecting has to empty it.
 */
#include "desktop/core/tracking/new_file_scan.h"

#include <cctype>
#include <cstring>

#include "desktop/core/actions/open_item.h"
#include "desktop/core/items/item_fill.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/message_routine.h"
#include "shared/field_copy.h"
#include "winsys/dos/crt/crt_dos.h"

namespace ordano::desktop {

namespace {

constexpr WORD kMsgNewFiles = 446;
constexpr WORD kCaptionClosing = 601;
constexpr std::size_t kMostNewFiles = 100;
constexpr UINT kScrollIntoView = 10;

// Compared without regard to case, so "REPORT.HDR" matches; a name shorter than four characters
// cannot.
bool ends_with_header_extension(const std::string& name) {
    return name.size() >= 4 && lstrcmpi(name.substr(name.size() - 4).c_str(), ".hdr") == 0;
}

std::string lower(std::string text) {
    // The cast keeps accented characters, negative as plain char, out of tolower, which is
    // undefined for them.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Whether the entry has a header of the store beside it.
bool belongs_to_an_item(DesktopState& s, HWND window, const std::string& name, bool& failed) {
    ObjectReference look{};
    // One DWORD carries both parts: the location in the low word, the archive number in the high
    // word.
    const DWORD location = window_location(window);
    look.location = LOWORD(location);
    look.archive_no = static_cast<INT>(HIWORD(location));
    copy_field(look.path, without_header_extension(window_path(window)));
    copy_field(look.header_name, name);
    ObjectReference found{};
    if (s.actions.find_header(&look, &found)) return true;
    // A false find_header has two meanings. Error 0 means there is no header, so the entry is new;
    // any other error goes out through `failed` and stays in last_error for the message.
    const WORD error = s.links.cf.get_error();
    failed = error != 0;
    if (failed) s.last_error = error;
    return false;
}

void scroll_by(HWND window, int delta) {
    // The distance travels in the low word of lParam, so a negative one wraps: -20 is sent as
    // 65516.
    SendMessage(window, WM_VSCROLL, kScrollIntoView, MAKELPARAM(static_cast<WORD>(delta), 0));
}

} // namespace

void scroll_first_selected_into_view(DesktopState& s, HWND window) {
    const HLOCAL first = first_selected(window, kMaskAll);
    if (first == 0) return;
    const POINT centre = item_icon_centre(window, first);
    RECT client;
    GetClientRect(window, &client);
    // With a row height of 70 and a client bottom of 300, a centre at 260 lies below 230 and gives
    // a scroll of 260 + 70 - 300 = 30. A centre at -20 gives -(0 + 20 + 70) = -90. Either way one
    // row height is left between centre and edge.
    if (centre.y > client.bottom - s.grid.row_height)
        scroll_by(window, centre.y + s.grid.row_height - client.bottom);
    else if (centre.y < client.top)
        scroll_by(window, -(client.top - centre.y + s.grid.row_height));
}

int run_import_dialog(DesktopState&, HWND) {
    // The Import dialog comes with the desktop's item dialogs; until then it cannot be made.
    return -1;
}

bool run_new_file_scan(DesktopState& s, HWND window, HLOCAL item) {
    s.launch.import_count = 0;
    WORD start_date = 0, start_time = 0;
    {
        LockedItem i(item);
        // True means that nothing failed; a missing record merely leaves nothing to scan.
        if (!i) return true;
        start_date = i->start_date;
        start_time = i->start_time;
    }
    // Entries in the list mean that another scan is still at its question or dialog. Without a
    // start stamp there is nothing to compare with.
    if (!s.launch.new_files.empty() || start_date == 0 || start_time == 0) return true;
    const std::string title = item_title(item);
    // DOS dates and times grow with time, so with the date in the high word one comparison orders
    // both.
    const DWORD started = (static_cast<DWORD>(start_date) << 16) | start_time;

    const HCURSOR old = SetCursor(LoadCursor(0, IDC_WAIT));
    std::string pattern = window_directory(s, window);
    if (!pattern.empty() && pattern.back() != '\\') pattern += '\\';
    pattern += "*.*";
    // A writable copy, because the two conversions below work in place. DOS expects the OEM
    // character set.
    std::vector<char> dos(pattern.begin(), pattern.end());
    dos.push_back('\0');
    AnsiUpper(dos.data());
    AnsiToOem(dos.data(), dos.data());
    winsys::crt::find_t entry{};
    bool failed = false;
    // The attribute adds directories to the ordinary files. The loop also ends at the first failed
    // lookup or at 100 entries.
    for (unsigned found = winsys::crt::_dos_findfirst(dos.data(), winsys::crt::a_subdir, &entry);
         found == 0 && !failed && s.launch.new_files.size() < kMostNewFiles;
         found = winsys::crt::_dos_findnext(&entry)) {
        // Room for an 8.3 name, 12 characters with the dot, and the terminator.
        char name_ansi[13] = {};
        OemToAnsi(entry.name, name_ansi);
        const std::string name = name_ansi;
        if (name == "." || name == ".." || ends_with_header_extension(name)) continue;
        const DWORD modified = (static_cast<DWORD>(entry.wr_date) << 16) | entry.wr_time;
        // An equal stamp counts as new: DOS times step by two seconds, so a file written right
        // after the start can carry the same one.
        if (modified < started) continue;
        if (belongs_to_an_item(s, window, name, failed) || failed) continue;
        const bool directory = (entry.attrib & winsys::crt::a_subdir) != 0;
        s.launch.new_files.push_back(NewFile{lower(name), directory ? kItemDosDirectory : kItemDosFile});
    }
    SetCursor(old);
    if (failed) {
        // A partial list is not offered; emptying it also lets the next scan run.
        s.launch.new_files.clear();
        show_message(s, window, kCaptionClosing, title.c_str(), MB_ICONHAND);
        return false;
    }
    if (!s.launch.new_files.empty()) {
        s.last_error = kMsgNewFiles;
        if (show_message(s, window, kCaptionClosing, title.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            enable_desktop_windows(s, window, false);
            const int imported = run_import_dialog(s, window);
            enable_desktop_windows(s, window, true);
            if (imported == -1) show_error(s, kMsgOutOfMemory, window, kCaptionNone, nullptr, MB_ICONHAND);
            scroll_first_selected_into_view(s, window);
        }
    }
    s.launch.new_files.clear();
    return true;
}

} // namespace ordano::desktop
