// SFSVWRITESELECTEDOBJECT and SFSVREADSELECTEDOBJECT: the command file.
#include <cstring>

#include "config/command_file/command_line_format.h"
#include "config/file/config_file.h"
#include "config/file/dos_write.h"
#include "config/file/out_text.h"
#include "config/kestconf_exports.h"
#include "config/kestconf_state.h"
#include "config/last_error.h"
#include "config/message_ids.h"
#include "winsys/dos/crt/crt_dos.h"

namespace ordano::config {

namespace crt = winsys::crt;

namespace {

// The line parser cuts a DOS name at 12 characters and the extra text at 24, so these sizes are
// each one more, for the NUL, and copy_out shortens neither of them again.
constexpr int kDosNameBuffer = 13;
constexpr int kExtraBuffer = 25;

std::string dos_path(LPCSTR path) { return dos_directory(in_text(path)); }

// Hands out only the fields the parser found. A line with three fields sets the type key and the
// name, while dos_name, directory, location_id and extra keep whatever the caller had in them.
void store_fields(const ParsedCommandLine& parsed, TypeKey* type_key, LPSTR name, LPSTR dos_name,
                  LPSTR directory, LPLONG location_id, LPSTR extra) {
    const CommandFileItem& item = parsed.item;
    const int fields = parsed.fields;
    if (type_key && fields >= 1) type_key->doc_type = item.doc_type;
    if (type_key && fields >= 2) copy_out(type_key->type_id, item.type_id, sizeof type_key->type_id);
    if (fields >= 3) copy_out(name, item.name, kUserNameBuffer);
    if (fields >= 4) copy_out(dos_name, item.dos_name, kDosNameBuffer);
    if (fields >= 5) copy_out(directory, item.directory, kDirectoryBuffer);
    if (fields >= 6) set_out(location_id, item.location_id);
    if (fields >= 7) copy_out(extra, item.extra, kExtraBuffer);
}

} // namespace

// The path is tested before `close`: a call with a path only opens the file, writes no item and
// ignores the flag. The handle stays in the session state between calls, so the order is one call
// to open, one per item, one to close.
BOOL WINAPI SFSVWRITESELECTEDOBJECT(const TypeKey* type_key, LPCSTR name, LPCSTR dos_name,
                                    LPCSTR directory, LONG location_id, LPCSTR extra, LPCSTR path,
                                    BOOL close) {
    clear_last_error();
    winsys::crt::Handle& file = kestconf_state().session.command_file_out;
    if (path) {
        // The new file is opened before the assignment replaces the old handle, so without this
        // close the previous file would still be open while the next one is created or emptied.
        file.close();
        // Binary mode, because the formatted line already ends in CR LF and text mode would add a
        // second CR.
        file = winsys::crt::Handle(crt::open(dos_path(path).c_str(),
                                   crt::o_wronly | crt::o_binary | crt::o_creat | crt::o_trunc,
                                   crt::s_iread | crt::s_iwrite));
        return file.valid() ? TRUE : fail_with(kMsgCommandFileWrite);
    }
    if (close) {
        file.close();
        return TRUE;
    }
    if (!file.valid()) return fail_with(kMsgCommandFileWrite);
    CommandFileItem item;
    if (type_key) {
        item.doc_type = type_key->doc_type;
        // strnlen stops at the array's size, so a type_id that fills its array without a NUL is
        // still read within bounds. With a null type_key the line starts with 0:"":.
        item.type_id = std::string(type_key->type_id, strnlen(type_key->type_id, sizeof type_key->type_id));
    }
    item.name = in_text(name);
    item.dos_name = in_text(dos_name);
    item.directory = in_text(directory);
    item.location_id = location_id;
    item.extra = in_text(extra);
    auto line = format_command_line(item);
    if (!line || !write_all(file, line->data(), static_cast<unsigned>(line->size())))
        return fail_with(kMsgCommandFileWrite);
    return TRUE;
}

// Takes the same three kinds of call as the writer, but keeps its own stream in the session, so
// one file can be read while another is written.
BOOL WINAPI SFSVREADSELECTEDOBJECT(TypeKey* type_key, LPSTR name, LPSTR dos_name, LPSTR directory,
                                   LPLONG location_id, LPSTR extra, LPCSTR path, BOOL close) {
    clear_last_error();
    TextFile& file = kestconf_state().session.command_file_in;
    if (path) {
        // Closing before the checks means that after a failed open the next reads report an error
        // instead of going on in the previous file.
        file.close();
        std::string dos = dos_path(path);
        unsigned attributes = 0;
        if (crt::_dos_getfileattr(dos.c_str(), &attributes) != 0 || (attributes & crt::a_subdir))
            return fail_with(kMsgCommandFileMissing);
        file = TextFile(crt::fopen(dos.c_str(), "r"));
        return file.is_open() ? TRUE : fail_with(kMsgCommandFileRead);
    }
    if (close) {
        file.close();
        return TRUE;
    }
    if (!file.is_open()) return fail_with(kMsgCommandFileRead);
    auto line = read_logical_line(file);
    // The end of the file returns FALSE with no message id set, which is how a caller tells it
    // from a read error.
    if (!line) return failed(file) ? fail_with(kMsgCommandFileRead) : FALSE;
    ParsedCommandLine parsed = parse_command_line(*line);
    // Stored before the count is checked, so a short line still delivers the fields it has
    // although the call fails.
    store_fields(parsed, type_key, name, dos_name, directory, location_id, extra);
    if (parsed.fields < kCommandFileFields) return fail_with(kMsgCommandLineFields);
    return TRUE;
}

} // namespace ordano::config
