#include "desktop/core/actions/open_item.h"

#include <cstring>

#include "config/system/system_records.h"
#include "desktop/core/actions/header_text.h"
#include "desktop/core/actions/lock_question.h"
#include "desktop/core/actions/object_notices.h"
#include "desktop/core/actions/program_launcher.h"
#include "desktop/core/commands/menu_states.h"
#include "desktop/core/items/item_fill.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/items/item_windows.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/selection/item_selection.h"
#include "shared/field_copy.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::desktop {

namespace {

constexpr WORD kMsgEditorNotSetUp = 385;
constexpr WORD kCaptionClosing = 601;
constexpr UINT kMsgDirectoryQuery = 1026;
constexpr int kEditorDescription = 40;

std::string field(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

std::string choose(bool creation, const char* normal, const char* created) {
    return creation && created[0] != '\0' ? std::string(created) : std::string(normal);
}

// The running program's window of a command, in OS/2 mode from the list of started programs.
HWND running_program(DesktopState& s, const std::string& command, bool& in_os2_list) {
    char program[201] = {};
    s.actions.program_from_command(program, command.c_str());
    in_os2_list = false;
    if (s.os2_mode) {
        std::string name = program;
        name = name.substr(name.find_last_of("\\:") == std::string::npos ? 0 : name.find_last_of("\\:") + 1);
        for (const Os2Program& p : s.launch.os2_programs)
            if (lstrcmpi(p.name.c_str(), name.c_str()) == 0) in_os2_list = true;
        return 0;
    }
    return s.actions.window_from_program(program);
}

// Tells the window that shows the backup's place of the new copy.
void announce_backup(DesktopState& s, const ObjectReference& backup) {
    const HWND shown = find_window_by_path(s, make_location_id(backup.location, static_cast<WORD>(backup.archive_no)),
                                           field(backup.path, sizeof backup.path));
    if (shown != 0) send_arrival_notice(shown, backup);
}

// `window` holds the item; `owner` owns the messages and follows the started program.
bool start_editor(DesktopState& s, HWND window, HWND owner, HLOCAL item, bool creation) {
    const std::string title = item_title(item);
    // 1. Nothing opens in the wastebasket.
    if (in_wastebasket(item_location(item))) {
        show_error(s, kMsgCannotOpenHere, owner, kCaptionOpening, title.c_str(), MB_ICONHAND);
        return false;
    }
    // 2. The editor.
    config::EditorRecord editor{};
    TypeKey key{};
    {
        LockedItem i(item);
        if (i) key = i->type_key;
    }
    if (!find_editor(s, key, editor)) {
        const std::string description =
            read_header_text(s, item_reference(window, item), "editor_desc", kEditorDescription).value_or("");
        const std::string name = description.empty() ? title : title + " (" + description + ")";
        show_error(s, kMsgEditorNotSetUp, owner, kCaptionOpening, name.c_str(), MB_ICONHAND);
        return false;
    }
    // 3. A running editor gets its own command.
    std::string command = choose(creation, editor.edit, editor.create);
    bool in_os2_list = false;
    HWND running = running_program(s, command, in_os2_list);
    if (running != 0 || in_os2_list) {
        const std::string again = choose(creation, editor.edit2, editor.create2);
        if (again.empty()) running = 0;
        else command = again;
    }
    // 4. The filing library records the opening.
    ObjectReference document = item_reference(window, item);
    ObjectReference backup{};
    for (;;) {
        backup = ObjectReference{};
        if (s.actions.open_doc(&document, creation ? 'n' : 'y', &backup)) break;
        s.last_error = s.links.cf.get_error();
        if (s.last_error != kMsgLocked) {
            show_message(s, owner, kCaptionOpening, title.c_str(), MB_ICONHAND);
            return false;
        }
        if (!ask_locked_by(s, owner, item_reference(window, item), title) ||
            !release_held_object(s, owner, item_reference(window, item), kItemDocument, title))
            return false;
    }
    if (backup.obj_name[0] != '\0') announce_backup(s, backup);
    // 5. The contents, in upper case; a file editor's always with its dot.
    const std::string file = contents_file_name(s, window, item, editor.docstruct == 'f');
    const std::string directory = window_directory(s, window);
    make_current(directory);
    LaunchRequest request;
    request.window = owner;
    request.command = command;
    request.running = running;
    request.title = title;
    request.type = editor.appl_type != '\0' ? editor.appl_type : static_cast<char>(kAppUndetermined);
    if (editor.docstruct == 'd') {
        request.working_directory = (directory.empty() || directory.back() == '\\' ? directory : directory + "\\") + file;
    } else {
        request.working_directory = directory;
        request.file_count = 1;
        request.files = {file};
    }
    // 6. Started, or closed again.
    stamp_start(item);
    if (launch_program(s, request)) {
        s.launch.opened_documents[item] = item_reference(window, item);
        return true;
    }
    ObjectReference close = item_reference(window, item);
    if (!s.links.cf.close_doc(&close)) {
        s.last_error = s.links.cf.get_error();
        show_message(s, owner, kCaptionClosing, title.c_str(), MB_ICONHAND);
    }
    return false;
}

bool open_service(DesktopState& s, HWND window, HLOCAL item) {
    const std::string title = item_title(item);
    ServiceEntry service;
    if (!find_service(s, title, service)) {
        show_message(s, window, kCaptionOpening, title.c_str(), MB_ICONHAND);
        return false;
    }
    const char* command = service.command;
    constexpr INT kPrintSwitch = 2;
    if (s.actions.check_switches(command, nullptr) == kPrintSwitch) return false;
    char local[67] = {};
    if (s.links.cf.get_local_path(kLocationDesktop, local)) make_current(local);
    stamp_start(item);
    LaunchRequest request;
    request.window = window;
    request.command = command;
    request.title = service.name;
    request.type = service.type[0] != '\0' ? service.type[0] : static_cast<char>(kAppUndetermined);
    return launch_program(s, request) != 0;
}

bool open_program_item(DesktopState& s, HWND window, HLOCAL item, bool creation) {
    switch (item_kind(item)) {
    case kItemPrinter: {
        if (s.os2_mode) {
            s.current_item = 0;
            return false;
        }
        LaunchRequest request;
        request.window = window;
        request.command = program_string(s, 311, 41);
        request.title = item_title(item);
        return launch_program(s, request) != 0;
    }
    case kItemDocument: return start_editor(s, window, window, item, creation);
    case kItemDosFile: {
        stamp_start(item);
        make_current(window_directory(s, window));
        LaunchRequest request;
        request.window = window;
        request.command = item_title(item);
        request.title = item_title(item);
        request.type = kAppUndetermined;
        return launch_program(s, request) != 0;
    }
    case kItemService: return open_service(s, window, item);
    default: return false;
    }
}

} // namespace

bool open_document(DesktopState& s, HWND window, HLOCAL item, bool creation, HWND owner) {
    return start_editor(s, window, owner != 0 ? owner : window, item, creation);
}

bool find_service(DesktopState& s, const std::string& title, ServiceEntry& e) {
    INT icon = 0, connection = 0;
    const bool found = s.links.sf.sv_open() && s.actions.sv_entry_from_desc(title.c_str()) &&
                       s.actions.sv_get_entry(e.name, e.program, e.command, &icon, &connection, &e.needs_command_file,
                                              e.type);
    if (!found) s.last_error = s.links.sf.get_error();
    s.links.sf.sv_close();
    return found;
}

bool find_editor(DesktopState& s, const TypeKey& key, config::EditorRecord& editor) {
    if (!s.actions.st_empty(config::kListEditors, &editor)) return false;
    editor.id = key;
    return s.actions.st_get(&editor) != 0;
}

std::string contents_file_name(DesktopState& s, HWND window, HLOCAL item, bool file_editor) {
    ObjectReference contents = item_reference(window, item);
    s.links.cf.get_contents_name(&contents);
    std::vector<char> name(contents.contents, contents.contents + strnlen(contents.contents, sizeof contents.contents));
    name.push_back('\0');
    AnsiUpper(name.data());
    std::string file = name.data();
    if (file_editor && file.find('.') == std::string::npos && file.size() < 12) file += '.';
    return file;
}

void make_current(const std::string& directory) {
    if (directory.size() < 2 || directory[1] != ':') return;
    std::vector<char> dos(directory.begin(), directory.end());
    dos.push_back('\0');
    AnsiUpper(dos.data());
    AnsiToOem(dos.data(), dos.data());
    winsys::crt::_chdrive(dos[0] - 'A' + 1);
    winsys::crt::chdir(dos.data());
}

ObjectReference item_reference(HWND window, HLOCAL item) {
    ObjectReference r{};
    const DWORD location = item_location(item);
    r.location = LOWORD(location);
    r.archive_no = static_cast<INT>(HIWORD(location));
    copy_field(r.path, without_header_extension(window_path(window)));
    copy_field(r.header_name, item_dos_name(item));
    copy_field(r.obj_name, item_title(item));
    LockedItem i(item);
    if (i) {
        std::memcpy(r.type_id, i->type_key.type_id, sizeof r.type_id);
        r.doc_type = i->type_key.doc_type;
    }
    return r;
}

HWND find_window_by_path(DesktopState& s, DWORD location, const std::string& path) {
    std::string full = path;
    if (LOWORD(location) != kLocationDosDirectory) {
        char root[67] = {};
        if (!s.links.cf.get_local_path(static_cast<LONG>(location), root)) return 0;
        full = root;
        if (!path.empty()) full = (full.empty() || full.back() == '\\' ? full : full + "\\") + path;
    }
    for (HWND w = GetWindow(s.main_window, GW_HWNDFIRST); w != 0; w = GetWindow(w, GW_HWNDNEXT)) {
        if (GetWindowTask(w) != GetCurrentTask()) continue;
        const LRESULT answer = SendMessage(w, kMsgDirectoryQuery, 0, reinterpret_cast<LPARAM>(full.c_str()));
        if (HIWORD(answer) == 1) return static_cast<HWND>(LOWORD(answer));
    }
    return 0;
}

HLOCAL open_item(DesktopState& s, HWND window, HLOCAL item, bool creation) {
    const WORD kind = item_kind(item);
    const std::string title = item_title(item);
    const bool reselect = (kind & kMaskServiceAndPrinter) == 0;
    // 1. OS/2 mode holds no more than 20 windows.
    if (s.os2_mode && s.window_table.used().size() > 20) {
        show_error(s, kMsgOutOfMemory, window, kCaptionOpening, title.c_str(), MB_ICONHAND);
        if (reselect) select_item(s, window, item, true);
        return 0;
    }
    // 2. Busy while it opens.
    const HCURSOR old = SetCursor(LoadCursor(0, IDC_WAIT));
    {
        LockedItem i(item);
        if (!i) return 0;
        i->busy = 1;
        i->selected = 0;
    }
    repaint_item(window, item);
    UpdateWindow(window);
    // 3. By kind.
    bool opened = false;
    if ((kind & kMaskOpensWindow) != 0) {
        s.last_error = 0;
        opened = open_item_window(s, window, item) != 0;
        if (!opened && s.last_error != 0) show_message(s, window, kCaptionOpening, title.c_str(), MB_ICONHAND);
    } else {
        opened = open_program_item(s, window, item, creation);
    }
    SetCursor(old);
    // 4. Nothing opened: as it was.
    if (!opened && is_item_record(item)) {
        LockedItem i(item);
        if (i) {
            i->busy = 0;
            if (reselect) i->selected = 1;
        }
    }
    if (is_item_record(item)) repaint_item(window, item);
    UpdateWindow(window);
    set_menu_states(s, window);
    return opened ? item : 0;
}

} // namespace ordano::desktop
