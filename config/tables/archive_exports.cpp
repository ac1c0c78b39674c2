// SFAR: the user's archives.
#include "config/file/config_syntax.h"
#include "config/file/out_text.h"
#include "config/kestconf_exports.h"
#include "config/kestconf_state.h"
#include "config/message_ids.h"
#include "config/tables/protocol_exports.h"

namespace ordano::config {

namespace {

ConfigTable<Archive>& table() { return kestconf_state().session.archives; }

// Builds the whole entry before the protocol stores it, so a refused name leaves the table's
// entries as they were.
BOOL add_or_change(LPCSTR name, LPCSTR directory, bool change) {
    clear_last_error();
    // Both branches below need the entries in memory: current() finds nothing without them, and
    // entries() would be null.
    if (!table().ensure_loaded()) return FALSE;
    Archive archive;
    // Cut before the duplicate check, so names that differ only beyond the 24th character count as
    // the same name.
    archive.name = std::string(cut(in_text(name), kArchiveNameLength));
    archive.directory = std::string(cut(in_text(directory), kArchiveDirectoryLength));
    if (change) {
        const Archive* current = table().current();
        if (!current) return FALSE;
        // A changed archive keeps its number, so SFARENTRYFROMSEQ still finds it under the new
        // name.
        archive.sequence = current->sequence;
    } else {
        archive.sequence = free_sequence_number(*table().entries());
    }
    return protocol::add_or_change(table(), std::move(archive), change);
}

} // namespace

// Initialising resets the count, position and holds as well as the entries; SFARFREETABLE drops
// the entries only.
BOOL WINAPI SFARINITIALISE() { return protocol::initialise(table()); }
BOOL WINAPI SFARFREETABLE() { return protocol::free_table(table()); }
BOOL WINAPI SFARREADTABLE() { return protocol::read_table(table()); }
BOOL WINAPI SFAROPENTABLE() { return protocol::open_table(table()); }
BOOL WINAPI SFARCLOSETABLE() { return protocol::close_table(table()); }
// This does not load the table: until something has read it after SFARINITIALISE, the count is -1
// and the result is FALSE.
BOOL WINAPI SFARFIRSTENTRY() { return protocol::first_entry(table()); }
BOOL WINAPI SFARNEXTENTRY() { return protocol::next_entry(table()); }
BOOL WINAPI SFARNOENTRY() { return protocol::no_entry(table()); }
// Loads the table if needed and gives -1 when that fails.
INT WINAPI SFARTOTAL() { return protocol::total(table()); }
// The position stays as it is, so it then stands on the entry that followed the deleted one, or
// past the end if there was none.
BOOL WINAPI SFARDELETEENTRY() { return protocol::delete_entry(table()); }

BOOL WINAPI SFARENTRYFROMDESC(LPCSTR name) { return protocol::entry_from_name(table(), in_text(name)); }

BOOL WINAPI SFARENTRYFROMSEQ(INT sequence) {
    clear_last_error();
    // When no archive has the number, the search also clears the position.
    return table().find([sequence](const Archive& archive) { return archive.sequence == sequence; });
}

BOOL WINAPI SFARGETENTRY(LPSTR name, LPSTR directory, LPINT sequence) {
    clear_last_error();
    const Archive* archive = table().current();
    if (!archive) return FALSE;
    copy_out(name, archive->name, kUserNameBuffer);
    copy_out(directory, archive->directory, kDirectoryBuffer);
    set_out(sequence, archive->sequence);
    return TRUE;
}

BOOL WINAPI SFARADDENTRY(LPCSTR name, LPCSTR directory) { return add_or_change(name, directory, false); }
BOOL WINAPI SFARCHANGEENTRY(LPCSTR name, LPCSTR directory) { return add_or_change(name, directory, true); }

} // namespace ordano::config
