// DlgDirList and DlgDirSelect (and their combo box forms) over the list
// controls' own directory listing (LB_DIR, CB_DIR) and the DOS layer.
#include "winsys/user/dialogs/dir_list.h"

#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/base/charset/string_api.h"
#include "winsys/user/dialogs/dialog_api.h"
#include "winsys/user/user_api.h"

#include <cstring>

namespace winsys::user::dialogs {

namespace {

// A listing with either character is a pattern, so it is never looked up as a directory.
bool has_wildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

// Cuts a listing into drive, directory and pattern: "c:\win\*.txt" gives 'C', "\win" and "*.txt".
// A part that is absent stays empty, except the pattern.
DirectorySpec split_at_last_separator(std::string_view listing) {
    DirectorySpec out;
    std::size_t start = 0;
    if (listing.size() >= 2 && listing[1] == ':') {
        out.drive = static_cast<char>(listing[0] >= 'a' && listing[0] <= 'z' ? listing[0] - 'a' + 'A' : listing[0]);
        start = 2;
    }
    const std::string_view rest = listing.substr(start);
    const std::size_t slash = rest.find_last_of('\\');
    if (slash == std::string_view::npos) {
        out.pattern = std::string(rest);
    } else {
        // The separator itself is dropped, which would leave nothing for "\*.c"; the root is put
        // back below.
        out.directory = std::string(rest.substr(0, slash));
        if (out.directory.empty()) out.directory = "\\"; // the root
        out.pattern = std::string(rest.substr(slash + 1));
    }
    // A listing that ends at a drive or separator, such as "c:\win\", names no files, so it means
    // all of them.
    if (out.pattern.empty()) out.pattern = "*.*";
    return out;
}

} // namespace

// A bare name is ambiguous: "sub" is a directory to list if it exists as one, otherwise a file
// pattern. Adding the separator makes the split treat it as a directory. Wildcards and a final '\'
// or ':' settle the matter without asking the disk.
DirectorySpec split_directory_spec(std::string_view listing,
                                   const std::function<bool(const std::string&)>& is_directory) {
    if (!listing.empty() && !has_wildcard(listing) && listing.back() != '\\' && listing.back() != ':' &&
        is_directory(std::string(listing)))
        return split_at_last_separator(std::string(listing) + "\\");
    return split_at_last_separator(listing);
}

namespace {

// Window text is ANSI while the DOS calls take OEM names. The conversion is byte for byte, so it
// can be done in place on the copy.
std::string to_oem(std::string text) {
    AnsiToOemBuff(text.data(), text.data(), static_cast<UINT>(text.size()));
    return text;
}

bool is_dos_directory(const std::string& ansi_path) {
    crt::stat_t st{};
    return crt::stat(to_oem(ansi_path).c_str(), &st) == 0 && (st.st_mode & crt::s_ifdir) != 0;
}

// Makes the listing's drive and directory current; on failure nothing changes.
bool enter_directory(const DirectorySpec& listing) {
    // Kept so that a failed directory change can put the old drive back.
    const int previous = crt::_getdrive();
    if (listing.drive != 0) {
        if (listing.drive < 'A' || listing.drive > 'Z') return false;
        // _chdrive counts from 1 for A, so 'C' gives 3. The drive has to change first, because the
        // directory carries no drive letter and is resolved on the current one.
        if (crt::_chdrive(listing.drive - 'A' + 1) != 0) return false;
    }
    if (!listing.directory.empty() && crt::chdir(to_oem(listing.directory).c_str()) != 0) {
        crt::_chdrive(previous);
        return false;
    }
    return true;
}

// The current path as the path static shows it: ANSI, in lower case.
std::string shown_path() {
    char buffer[260] = {};
    if (crt::getcwd(buffer, sizeof buffer) == nullptr) return {};
    // Converted before lowering, because AnsiLowerBuff expects ANSI codes.
    OemToAnsiBuff(buffer, buffer, static_cast<UINT>(std::strlen(buffer)));
    AnsiLowerBuff(buffer, static_cast<UINT>(std::strlen(buffer)));
    return buffer;
}

// The message numbers that differ between a list box and a combo box, so that dir_list and
// dir_select serve both.
struct ListMessages {
    UINT reset;
    UINT dir;
    UINT current;
    UINT text_length;
    UINT text;
};
constexpr ListMessages kListBox{LB_RESETCONTENT, LB_DIR, LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT};
constexpr ListMessages kComboBox{CB_RESETCONTENT, CB_DIR, CB_GETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT};

// Changes the task's current directory as well as the controls. The list is looked up first, so a
// wrong id fails before the drive or directory moves. An id of 0 for the list or the static leaves
// that part out.
int dir_list(HWND dlg, LPSTR path, int list_id, int static_id, UINT type, const ListMessages& m) {
    // Copied because the caller's buffer is overwritten at the end; null or empty text lists
    // everything.
    const std::string given = path != nullptr && *path != '\0' ? path : "*.*";
    HWND list = list_id != 0 ? GetDlgItem(dlg, list_id) : 0;
    if (list_id != 0 && list == 0) return FALSE;
    const DirectorySpec listing = split_directory_spec(given, is_dos_directory);
    if (!enter_directory(listing)) return FALSE;
    if (list != 0) {
        // Always sent, never posted: the pattern lives only for this call.
        SendMessage(list, m.reset, 0, 0);
        // Only the pattern is sent, since the directory to list is by now the current one.
        SendMessage(list, m.dir, static_cast<WPARAM>(type & ~DDL_POSTMSGS),
                    reinterpret_cast<LPARAM>(listing.pattern.c_str()));
    }
    // Read after the move, so the static shows the full path even when the caller gave a relative
    // one.
    if (static_id != 0) SetDlgItemText(dlg, static_id, shown_path().c_str());
    // The caller's buffer gets the pattern, never longer than what it held.
    if (path != nullptr && listing.pattern.size() <= std::strlen(path)) std::memcpy(path, listing.pattern.c_str(), listing.pattern.size() + 1);
    return TRUE;
}

// "[name]" -> "name\", "[-c-]" -> "c:", a file name as it is.
BOOL dir_select(HWND dlg, LPSTR path, int list_id, const ListMessages& m) {
    // Emptied first, so each failure below leaves an empty string.
    if (path != nullptr) path[0] = '\0';
    HWND list = GetDlgItem(dlg, list_id);
    if (list == 0) return FALSE;
    const LRESULT index = SendMessage(list, m.current, 0, 0);
    // A negative index means nothing is selected.
    if (index < 0) return FALSE;
    const LRESULT length = SendMessage(list, m.text_length, static_cast<WPARAM>(index), 0);
    if (length < 0) return FALSE;
    std::string line(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(list, m.text, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line.data()));
    line.resize(std::strlen(line.c_str()));
    std::string out = line;
    BOOL is_directory = FALSE;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        const std::string inner = line.substr(1, line.size() - 2);
        is_directory = TRUE;
        // Three characters inside the brackets with dashes at both ends mark a drive: "[-c-]"
        // gives "c:", while "[win]" gives "win\".
        if (inner.size() == 3 && inner[0] == '-' && inner[2] == '-') out = std::string(1, inner[1]) + ":";
        else out = inner + "\\";
    }
    // Entries are short (8.3 names, "[-x-]"): the caller's buffer of a path holds them.
    if (path != nullptr) std::memcpy(path, out.c_str(), out.size() + 1);
    return is_directory;
}

} // namespace

} // namespace winsys::user::dialogs

using namespace winsys::user::dialogs;

int DlgDirList(HWND hwndDlg, LPSTR lpszPath, int idListBox, int idStaticPath, UINT uFileType) {
    return dir_list(hwndDlg, lpszPath, idListBox, idStaticPath, uFileType, kListBox);
}

int DlgDirListComboBox(HWND hwndDlg, LPSTR lpszPath, int idComboBox, int idStaticPath, UINT uFileType) {
    return dir_list(hwndDlg, lpszPath, idComboBox, idStaticPath, uFileType, kComboBox);
}

// TRUE stands for a drive as well as a directory. The result then ends in ':' or '\', so a pattern
// can be appended directly and passed to DlgDirList to open it.
BOOL DlgDirSelect(HWND hwndDlg, LPSTR lpszPath, int idListBox) {
    return dir_select(hwndDlg, lpszPath, idListBox, kListBox);
}

BOOL DlgDirSelectComboBox(HWND hwndDlg, LPSTR lpszPath, int idComboBox) {
    return dir_select(hwndDlg, lpszPath, idComboBox, kComboBox);
}
