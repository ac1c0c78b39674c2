// Items dropped on a service are handed to its program (as files, or in a
// command file); a document dropped on the printer, or on a service of the
// print switch, is printed by its editor.
#include <cstring>

#include "desktop/core/actions/command_file.h"
#include "desktop/core/actions/item_action.h"
#include "desktop/core/actions/open_item.h"
#include "desktop/core/actions/program_launcher.h"
#include "desktop/core/actions/temporary_printer.h"
#include "desktop/core/commands/menu_states.h"
#include "desktop/core/items/item_fill.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/items/zoom.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/selection/item_selection.h"

namespace ordano::desktop {

namespace {

// Ids of message texts and captions for show_error, except for kPrintSwitch, which is compared
// with the result of check_switches, and kMaxServiceCommand, a length in characters.
constexpr WORD kMsgOnlyOneDocument = 439;
constexpr WORD kMsgEditorNotSetUp = 385;
constexpr WORD kMsgNoPrintCommand = 461;
constexpr WORD kCaptionPrinting = 636;
constexpr INT kPrintSwitch = 2;
constexpr std::size_t kMaxServiceCommand = 400;

// Both conditions count: an item in transit whose kind lies outside the mask is passed over and
// keeps its mark.
bool marked(HLOCAL item, WORD mask) { return item_in_transit(item) && (item_kind(item) & mask) != 0; }

void zoom_between(HWND from_window, HLOCAL from, HWND to_window, HLOCAL to) {
    zoom(from_window, item_icon_rect(from_window, from), to_window, item_icon_rect(to_window, to));
}

void unmark(HWND window, HLOCAL item) {
    set_item_busy(item, false);
    repaint_item(window, item);
}

// Prints the first marked document of the source with its editor; a
// printer choice (after the print switch of `service_command`) sets the
// default printer first; a choice refused is shown with that whole command.
void print_marked(DesktopState& s, HWND source, HLOCAL target, const std::string& choice,
                  const std::string& service_command = {}) {
    HLOCAL document = 0;
    int documents = 0;
    // Settles the marks in one pass: the first document is kept, further documents are unmarked,
    // and stored items of other kinds are unmarked with a beep. With three marked documents the
    // count reaches 3, the message below appears once, and the first is still printed.
    for (HLOCAL item : window_items(source)) {
        if (!marked(item, kMaskStored)) continue;
        if (item_kind(item) != kItemDocument) {
            MessageBeep(0);
            unmark(source, item);
            continue;
        }
        if (++documents == 1) document = item;
        else unmark(source, item);
    }
    if (document == 0) return;
    const std::string title = item_title(document);
    if (documents > 1) show_error(s, kMsgOnlyOneDocument, source, kCaptionPrinting, title.c_str(), MB_ICONEXCLAMATION);
    // Shared exit for failures before the launch. An id of 0 means that there is no message to
    // show, only the document to unmark.
    const auto give_up = [&](WORD id, const std::string& name) {
        if (id != 0) show_error(s, id, source, kCaptionPrinting, name.c_str(), MB_ICONHAND);
        unmark(source, document);
    };
    // The key is copied out in a block of its own, so that the record's lock has ended before the
    // editor is looked up. If the lock fails, the key stays zeroed.
    TypeKey key{};
    {
        LockedItem i(document);
        if (i) key = i->type_key;
    }
    config::EditorRecord editor{};
    if (!find_editor(s, key, editor)) return give_up(kMsgEditorNotSetUp, title);
    // An editor without a print command is started with its edit command; only when both are empty
    // is the document refused.
    const std::string command = editor.print[0] != '\0' ? editor.print : editor.edit;
    if (command.empty()) return give_up(kMsgNoPrintCommand, title);
    // A printer choice is refused with a beep for a DOS editor. For other editors the default
    // printer has to change before the launch, so that the program starts with it. The document is
    // recorded as the owner, which lets restore_printer find the setting again; the last 0 means
    // that no further item is shown busy.
    if (!choice.empty()) {
        if (editor.appl_type == kAppDos) {
            MessageBeep(0);
            return give_up(0, title);
        }
        if (const WORD refused = set_temporary_printer(s, choice, document, 0))
            return give_up(refused, service_command);
    }
    zoom_between(source, document, item_holder(target), target);
    const std::string directory = window_directory(s, source);
    const std::string file = contents_file_name(s, source, document, editor.docstruct == 'f');
    LaunchRequest request;
    request.window = source;
    request.command = command;
    request.title = title;
    request.type = editor.appl_type != '\0' ? editor.appl_type : static_cast<char>(kAppUndetermined);
    // With docstruct 'd' the program gets no file name and finds its document through the current
    // directory. In the other cases it gets the contents file as its one argument, and the current
    // directory is left alone.
    if (editor.docstruct == 'd') {
        make_current(directory);
    } else {
        request.file_count = 1;
        request.files = {file};
    }
    // Set before the launch and put back to 0 only when the launch fails.
    s.current_item = document;
    {
        LockedItem i(document);
        if (i) i->selected = 0;
    }
    repaint_item(source, document);
    SetActiveWindow(source);
    stamp_start(document);
    // A successful start returns with the document not unmarked and a temporary printer still set.
    // Only a failed start undoes both here; restore_printer does nothing when no printer was set
    // for this document, so the call needs no test.
    if (launch_program(s, request)) return;
    unmark(source, document);
    select_item(s, source, document, true);
    restore_printer(s, document);
    s.current_item = 0;
}

} // namespace

void drop_on_service(DesktopState& s, HWND source, HLOCAL service) {
    const std::string title = item_title(service);
    ServiceEntry entry;
    // The service is looked up by the title of its item. When there is no such entry, the marks of
    // the whole source window are cleared, so that nothing stays in transit.
    if (!find_service(s, title, entry)) {
        show_message(s, source, kCaptionOpening, title.c_str(), MB_ICONHAND);
        mark_for_transit(s, source, false, kMaskAll);
        return;
    }
    LPCSTR rest = nullptr;
    if (s.actions.check_switches(entry.command, &rest) == kPrintSwitch) {
        // Only one temporary printer can be set at a time: a second would save the first one's
        // device as the value to keep, and the user's own default would be lost.
        if (s.launch.printer.set) {
            MessageBeep(0);
            mark_for_transit(s, source, false, kMaskAll);
        } else {
            // print_marked settles the marks of stored items itself, so this path skips the
            // general clearing at the end, which would also take the mark from the document being
            // printed.
            print_marked(s, source, service, rest != nullptr ? rest : "", entry.command);
        }
        return;
    }
    const HWND holder = item_holder(service);
    set_item_busy(service, true);
    s.current_item = service;
    {
        LockedItem i(service);
        if (i) i->selected = 0;
    }
    repaint_item(holder, service);
    // Has to precede the launch: the files are passed as bare DOS names without a directory, so
    // they are found only from the source window's directory.
    make_current(window_directory(s, source));
    LaunchRequest request;
    request.window = source;
    request.command = entry.command;
    request.title = entry.name;
    request.type = entry.type[0] != '\0' ? entry.type[0] : static_cast<char>(kAppUndetermined);
    bool ready = true;
    if (entry.needs_command_file == 0) {
        for (HLOCAL item : window_items(source)) {
            if (!marked(item, kMaskStored)) continue;
            std::string dos_name = item_dos_name(item);
            // A name without an extension gets a closing dot: "REPORT" is passed as "REPORT.",
            // while "REPORT.TXT" stays as it is.
            if (dos_name.find('.') == std::string::npos) dos_name += '.';
            request.files.push_back(dos_name);
            zoom_between(source, item, holder, service);
        }
        request.file_count = static_cast<WORD>(request.files.size());
    } else {
        char user[25] = {}, user_directory[67] = {};
        s.links.sf.gn_get_user_info(user, user_directory);
        std::string base = entry.program;
        // Cuts the program's path down to its base name. "C:\TOOLS\MAILER.EXE" becomes
        // "MAILER.EXE" and then "MAILER"; without a dot, find gives npos and the minimum leaves 8
        // characters. With the user directory "C:\HOME" the command file is "C:\HOME\MAILER.cmd".
        base = base.substr(base.find_last_of("\\:") == std::string::npos ? 0 : base.find_last_of("\\:") + 1);
        base = base.substr(0, std::min<std::size_t>(base.find('.'), 8));
        std::string path = user_directory;
        if (!path.empty() && path.back() != '\\') path += '\\';
        path += base + ".cmd";
        // The path stands at the end, so a command line over 400 characters loses part of the path
        // first.
        request.command = (request.command + " " + path).substr(0, kMaxServiceCommand);
        if (!write_command_file(s, source, path)) {
            show_message(s, source, kCaptionOpening, title.c_str(), MB_ICONHAND);
            ready = false;
        }
    }
    // When the command file could not be written, ready is false and the launch is not tried; both
    // failures then take back the busy mark and the current item.
    if (ready && launch_program(s, request)) {
        stamp_start(service);
    } else {
        s.current_item = 0;
        set_item_busy(service, false);
        repaint_item(holder, service);
    }
    // Reached after success and failure alike: the source items only lent their names and do not
    // stay in transit while the service runs.
    mark_for_transit(s, source, false, kMaskAll);
}

// The empty choice makes print_marked skip the temporary printer, so the document goes to the
// current default.
void drop_on_printer(DesktopState& s, HWND source, HLOCAL printer) { print_marked(s, source, printer, ""); }

} // namespace ordano::desktop
