/*
 * Runs the Open and Save As dialogs over one session kept in the module's state. ask_file_name
 * fills the session and blocks in DialogBox; file_dialog_procedure passes the commands on to
 * relist and accept, and the accepted path comes back through `chosen`. The current directory is
 * shared state too: relist changes it through DlgDirList, and accept resolves typed names against
 * it, so a bare name means a file in the directory on show.
 */
#include "outside/accessories/notepad/file_dialog.h"

#include <array>

#include "outside/accessories/notepad/dos_path.h"
#include "outside/accessories/notepad/notepad_ids.h"
#include "outside/accessories/notepad/notepad_texts.h"
#include "outside/accessories/notepad/text_file.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/windows.h"

namespace ordano::outside::notepad {

namespace {

constexpr std::size_t kPathMax = 144;

// DialogBox hands the procedure no pointer of ours, so the session is found through the running
// module. The state given to ask_file_name must therefore be that module's own.
FileDialogSession& session() { return winsys::modules::this_module_state<NotepadState>().file_dialog; }

std::string item_text(HWND dlg, int id) {
    std::array<char, kPathMax> buffer{};
    GetDlgItemText(dlg, id, buffer.data(), static_cast<int>(buffer.size()));
    std::string text(buffer.data());
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Cuts spaces at both ends: "  A.TXT " has first = 2 and last = 6, so 6 - 2 + 1 = 5 characters
    // stay.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Lists `listing` (a pattern, a directory, or both) into the two lists; the
// file list's DlgDirList makes its directory the current one.
bool relist(HWND dlg, FileDialogSession& s, const std::string& listing, bool show_pattern) {
    std::array<char, kPathMax> files{};
    lstrcpyn(files.data(), listing.c_str(), static_cast<int>(files.size()));
    if (DlgDirList(dlg, files.data(), kFileList, kPathStatic, DDL_READWRITE) == 0) return false;
    // DlgDirList has stripped drive and directory from its buffer, so "C:\DOCS\*.TXT" leaves
    // "*.TXT" here. On failure the function has already returned and the old pattern stands.
    s.pattern = files.data();
    std::array<char, kPathMax> directories{};
    lstrcpy(directories.data(), "*.*");
    // Must follow the first call, whose new current directory this "*.*" refers to. The 0 leaves
    // the path static alone, and DDL_EXCLUSIVE keeps plain files out.
    DlgDirList(dlg, directories.data(), kDirectoryList, 0, DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE);
    if (show_pattern) {
        // Selected, so that a name or path typed next replaces the pattern.
        SetDlgItemText(dlg, kFileNameEdit, s.pattern.c_str());
        SendDlgItemMessage(dlg, kFileNameEdit, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
    }
    return true;
}

// "name\" or "x:" from the directory list, with the pattern after it.
std::string chosen_directory(HWND dlg, const FileDialogSession& s) {
    std::array<char, kPathMax> picked{};
    DlgDirSelect(dlg, picked.data(), kDirectoryList);
    return std::string(picked.data()) + s.pattern;
}

void show_error(HWND dlg, const std::string& text) { MessageBox(dlg, text.c_str(), kAppName, MB_OK | MB_ICONEXCLAMATION); }

// OK with the name typed: a pattern or a directory lists anew; a file name
// ends the dialog when it may be used.
void accept(HWND dlg, FileDialogSession& s) {
    const std::string typed = item_text(dlg, kFileNameEdit);
    if (typed.empty()) {
        MessageBeep(0);
        return;
    }
    if (has_wildcards(typed)) {
        if (!relist(dlg, s, typed, true)) show_error(dlg, "The path " + typed + " is not valid.");
        return;
    }
    const char last = typed.back();
    // Tested before the default extension is added, or a directory typed as "DOCS" would be looked
    // up as the file "DOCS.TXT".
    if (last == '\\' || last == ':' || is_directory(full_dos_path(typed))) {
        // "DOCS" becomes "DOCS\*.TXT", while "A:" becomes "A:*.TXT", which keeps to that drive's
        // current directory.
        const std::string listing = typed + (last == '\\' || last == ':' ? "" : "\\") + s.pattern;
        if (!relist(dlg, s, listing, true)) show_error(dlg, "The path " + typed + " is not valid.");
        return;
    }
    const std::string path = full_dos_path(with_default_extension(typed));
    if (!s.saving && !file_exists(path)) {
        show_error(dlg, file_error_text(FileError::not_found, path));
        return;
    }
    if (s.saving && file_exists(path) &&
        MessageBox(dlg, replace_question(path).c_str(), kAppName, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    // Stored before the dialog ends, because ask_file_name reads it as soon as DialogBox returns
    // IDOK.
    s.chosen = path;
    EndDialog(dlg, IDOK);
}

BOOL CALLBACK file_dialog_procedure(HWND dlg, UINT message, WPARAM wparam, LPARAM lparam) {
    FileDialogSession& s = session();
    switch (message) {
    case WM_INITDIALOG:
        // Typing stops at 144 - 16 = 128 characters, which fit item_text's buffer with their NUL.
        SendDlgItemMessage(dlg, kFileNameEdit, EM_LIMITTEXT, kPathMax - 16, 0);
        // The pattern can name a directory that is gone or a drive without a disk; the list then
        // falls back to the current directory.
        if (!relist(dlg, s, s.pattern, true)) relist(dlg, s, "*.TXT", true);
        // Comes after relist, which has just put the pattern into the same edit.
        if (!s.start_name.empty()) SetDlgItemText(dlg, kFileNameEdit, s.start_name.c_str());
        return TRUE;
    case WM_COMMAND: {
        const UINT code = HIWORD(lparam);
        switch (static_cast<int>(wparam)) {
        case IDOK: accept(dlg, s); return TRUE;
        case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
        case kFileList: {
            if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return FALSE;
            std::array<char, kPathMax> picked{};
            DlgDirSelect(dlg, picked.data(), kFileList);
            // The name goes into the edit first, since accept reads it from there on a double
            // click.
            SetDlgItemText(dlg, kFileNameEdit, picked.data());
            if (code == LBN_DBLCLK) accept(dlg, s);
            return TRUE;
        }
        case kDirectoryList:
            if (code == LBN_SELCHANGE) {
                SetDlgItemText(dlg, kFileNameEdit, chosen_directory(dlg, s).c_str());
            } else if (code == LBN_DBLCLK) {
                relist(dlg, s, chosen_directory(dlg, s), true);
            } else {
                return FALSE;
            }
            return TRUE;
        default: return FALSE;
        }
    }
    default: return FALSE;
    }
}

} // namespace

std::optional<std::string> ask_file_name(NotepadState& state, FileDialogKind kind) {
    state.file_dialog.saving = kind == FileDialogKind::save_as;
    state.file_dialog.start_name = kind == FileDialogKind::save_as ? file_part(state.path) : std::string{};
    state.file_dialog.chosen.clear();
    // Save As starts in the file's own directory.
    if (kind == FileDialogKind::save_as && !state.path.empty()) {
        std::string directory = directory_part(state.path);
        if (directory.back() != '\\') directory += '\\';
        // file_part drops any directory still in the pattern, for instance when the last dialog
        // could not be made, so directories never pile up. The pattern itself outlives each run.
        state.file_dialog.pattern = directory + file_part(state.file_dialog.pattern);
    }
    const char* name = kind == FileDialogKind::open ? kOpenDialog : kSaveAsDialog;
    // A dialog that could not be created returns -1 and counts as cancelled.
    if (DialogBox(state.instance, name, state.frame, file_dialog_procedure) != IDOK) return std::nullopt;
    return state.file_dialog.chosen;
}

} // namespace ordano::outside::notepad
