/*
 * Turns the frame's messages into work on the child edit, which holds the text itself; the state
 * keeps only the handles, the path and the last requests. Menu commands go through `command`,
 * which loads, saves or searches by copying the whole text in or out of the edit. The edit's
 * modify flag is the one record of unsaved changes: loading and saving clear it, and query_save
 * reads it before New, Open, closing or the end of the session.
 */
#include "outside/accessories/notepad/notepad_window.h"

#include <string>

#include "outside/accessories/notepad/dos_path.h"
#include "outside/accessories/notepad/file_dialog.h"
#include "outside/accessories/notepad/find_dialog.h"
#include "outside/accessories/notepad/notepad_ids.h"
#include "outside/accessories/notepad/notepad_texts.h"
#include "outside/accessories/notepad/text_file.h"
#include "outside/accessories/notepad/text_search.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/windows.h"

namespace ordano::outside::notepad {

namespace {

// Comes back as wparam in the edit's WM_COMMAND messages, so it must differ from the menu
// commands, which start at 100.
constexpr int kEditId = 1;

NotepadState& state() { return winsys::modules::this_module_state<NotepadState>(); }

int ask(const NotepadState& s, const std::string& text, UINT style) {
    return MessageBox(s.frame, text.c_str(), kAppName, style);
}

std::string edit_text(const NotepadState& s) {
    const auto length = static_cast<std::size_t>(SendMessage(s.edit, WM_GETTEXTLENGTH, 0, 0));
    // WM_GETTEXT counts the closing NUL, hence the extra byte: a full edit asks for 0xFFFE + 1 =
    // 0xFFFF, which still fits 16 bits. The resize below drops the NUL again.
    std::string text(length + 1, '\0');
    const auto got = SendMessage(s.edit, WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

void show_title(const NotepadState& s) { SetWindowText(s.frame, window_title(s.path).c_str()); }

// A new text under `path` (empty: untitled).
void replace_document(NotepadState& s, const std::string& path, const std::string& text) {
    SetWindowText(s.edit, text.c_str());
    // Cleared after the text is set, so a fresh document counts as unchanged and query_save stays
    // silent.
    SendMessage(s.edit, EM_SETMODIFY, FALSE, 0);
    s.path = path;
    show_title(s);
}

bool load(NotepadState& s, const std::string& path) {
    // The file is read completely before the edit is touched, so a failure leaves the old
    // document, path and title in place.
    auto text = read_text_file(path, kTextLimit);
    if (!text) {
        ask(s, file_error_text(text.error(), path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    replace_document(s, path, *text);
    return true;
}

// On failure the text stays marked changed, so nothing is lost unasked.
bool save_to(NotepadState& s, const std::string& path) {
    if (auto written = write_text_file(path, edit_text(s)); !written) {
        ask(s, file_error_text(written.error(), path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    SendMessage(s.edit, EM_SETMODIFY, FALSE, 0);
    // The path changes only once the write has succeeded; a failed Save As keeps the earlier name.
    s.path = path;
    show_title(s);
    return true;
}

bool save_as(NotepadState& s) {
    const auto path = ask_file_name(s, FileDialogKind::save_as);
    // A cancelled dialog counts as not saved, which makes query_save hold back whatever was about
    // to discard the text.
    return path && save_to(s, *path);
}

bool save(NotepadState& s) { return s.path.empty() ? save_as(s) : save_to(s, s.path); }

// True when the text may go: unchanged, saved, or the user said No.
bool query_save(NotepadState& s) {
    if (SendMessage(s.edit, EM_GETMODIFY, 0, 0) == 0) return true;
    switch (ask(s, save_question(s.path), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    // Yes lets the text go only if it was really saved; a failed write or a cancelled Save As
    // stops the caller just as Cancel does.
    case IDYES: return save(s);
    case IDNO: return true;
    default: return false;
    }
}

void find_next(NotepadState& s) {
    const std::string text = edit_text(s);
    // The search starts at the selection's end, so a repeat moves past the last find: a match of 4
    // characters at 10 selects 10 to 14, and the next search begins at 14. It does not wrap to the
    // top.
    const auto from = static_cast<std::size_t>(HIWORD(SendMessage(s.edit, EM_GETSEL, 0, 0)));
    const auto at = find_text(text, s.find.what, from, s.find.match_case);
    if (!at) {
        ask(s, not_found_text(s.find.what), MB_OK | MB_ICONASTERISK);
        return;
    }
    // Both ends fit their 16-bit halves because the edit holds at most 0xFFFE bytes.
    SendMessage(s.edit, EM_SETSEL, 0, MAKELONG(*at, *at + s.find.what.size()));
}

void command(NotepadState& s, int id) {
    switch (id) {
    case cmd_new:
        if (query_save(s)) replace_document(s, {}, {});
        break;
    case cmd_open:
        // The question comes before the dialog, so a Cancel there never shows the file list.
        if (query_save(s)) {
            if (const auto path = ask_file_name(s, FileDialogKind::open)) load(s, *path);
        }
        break;
    case cmd_save: save(s); break;
    case cmd_save_as: save_as(s); break;
    // Sent as WM_CLOSE so that Exit asks the same question as closing the window. It returns at
    // once because the windows may be gone afterwards.
    case cmd_exit: SendMessage(s.frame, WM_CLOSE, 0, 0); return;
    case cmd_cut: SendMessage(s.edit, WM_CUT, 0, 0); break;
    case cmd_copy: SendMessage(s.edit, WM_COPY, 0, 0); break;
    case cmd_paste: SendMessage(s.edit, WM_PASTE, 0, 0); break;
    case cmd_delete: SendMessage(s.edit, WM_CLEAR, 0, 0); break;
    case cmd_select_all: SendMessage(s.edit, EM_SETSEL, 0, MAKELONG(0, 0x7FFF)); break;
    case cmd_find:
        if (ask_find_request(s)) find_next(s);
        break;
    case cmd_find_next:
        // With nothing to find yet, Find Next first asks as Find does; otherwise it repeats the
        // last request.
        if (s.find.what.empty() ? ask_find_request(s) : true) find_next(s);
        break;
    default: return;
    }
    // Dialogs and message boxes take the focus and run message loops of their own, so the edit is
    // checked before typing is sent back to it.
    if (IsWindow(s.edit)) SetFocus(s.edit);
}

// Cut, Copy and Delete need a selection; Paste needs text on the clipboard.
void init_menu(const NotepadState& s, HMENU menu) {
    // The low word is the selection's start and the high word its end; when equal there is only a
    // caret and nothing to cut, copy or delete.
    const DWORD selection = static_cast<DWORD>(SendMessage(s.edit, EM_GETSEL, 0, 0));
    const UINT selected = LOWORD(selection) != HIWORD(selection) ? MF_ENABLED : MF_GRAYED;
    for (const int id : {cmd_cut, cmd_copy, cmd_delete}) EnableMenuItem(menu, id, MF_BYCOMMAND | selected);
    EnableMenuItem(menu, cmd_paste, MF_BYCOMMAND | (IsClipboardFormatAvailable(CF_TEXT) ? MF_ENABLED : MF_GRAYED));
}

} // namespace

LRESULT CALLBACK notepad_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE: {
        NotepadState& s = state();
        // Stored here because CreateWindow has not yet returned to notepad_main, while show_title
        // below already needs the frame.
        s.frame = hwnd;
        s.edit = CreateWindow("edit", "",
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                                  ES_AUTOHSCROLL | ES_NOHIDESEL,
                              0, 0, 0, 0, hwnd, static_cast<HMENU>(kEditId), s.instance, nullptr);
        // -1 makes the frame's CreateWindow fail, and notepad_main then ends with 1.
        if (s.edit == 0) return -1;
        SendMessage(s.edit, EM_LIMITTEXT, static_cast<WPARAM>(kTextLimit), 0);
        show_title(s);
        return 0;
    }
    // The edit is created with no size and gets its place here, filling the client area at each
    // change.
    case WM_SIZE: MoveWindow(state().edit, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE); return 0;
    case WM_SETFOCUS: SetFocus(state().edit); return 0;
    case WM_INITMENU: init_menu(state(), static_cast<HMENU>(wparam)); return 0;
    case WM_COMMAND:
        // The edit's notifications stop here; the two that report a full edit or too little memory
        // get a message.
        if (wparam == kEditId) {
            const UINT code = HIWORD(lparam);
            if (code == EN_MAXTEXT || code == EN_ERRSPACE)
                ask(state(), "Notepad cannot hold more text.", MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
        command(state(), static_cast<int>(wparam));
        return 0;
    case WM_CLOSE:
        if (query_save(state())) DestroyWindow(hwnd);
        return 0;
    // FALSE refuses to let Windows end the session while the text may not go.
    case WM_QUERYENDSESSION: return query_save(state()) ? TRUE : FALSE;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

void open_from_command_line(NotepadState& s, std::string_view name) {
    const auto first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return;
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    // "note" is looked for as NOTE.TXT in the current directory.
    const std::string path = full_dos_path(with_default_extension(name));
    if (!file_exists(path)) {
        // Yes creates no file yet: the empty text merely takes the name, and the first save writes
        // it.
        if (ask(s, create_question(path), MB_YESNO | MB_ICONQUESTION) == IDYES) replace_document(s, path, {});
        return;
    }
    load(s, path);
}

} // namespace ordano::outside::notepad
