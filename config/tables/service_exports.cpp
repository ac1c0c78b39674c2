// SFSV: the services table.
#include "config/file/config_syntax.h"
#include "config/file/out_text.h"
#include "config/kestconf_exports.h"
#include "config/kestconf_state.h"
#include "config/message_ids.h"
#include "config/tables/command_checks.h"
#include "config/tables/protocol_exports.h"

namespace ordano::config {

namespace {

// Looked up in the session on each call, so no reference to the table is held between exports.
ConfigTable<Service>& table() { return kestconf_state().session.services; }

// Shared body of SFSVADDENTRY and SFSVCHANGEENTRY. It builds a complete entry first and reaches
// the table in its last line, so a refused command leaves the table as it was.
BOOL add_or_change(LPCSTR name, LPCSTR command, INT icon_id, BOOL needs_connection,
                   BOOL needs_command_file, char application_type, bool change) {
    clear_last_error();
    Service service;
    // The limit here is kServiceNameRoom (40), not the kServiceNameRead (24) that parse_services
    // applies to names from the file.
    service.name = std::string(cut(in_text(name), kServiceNameRoom));
    // Cut before the check, so the text that is checked is the very text that is stored.
    service.command = std::string(cut(in_text(command), kCommandLength));
    if (WORD error = check_command(service.command)) return fail_with(error);
    // Drops anything the check may have left in the last error although it accepted the command.
    clear_last_error();
    service.icon = icon_id;
    // Any nonzero flag becomes TRUE. Service compares its members by value, so a flag kept as 2
    // would differ from one read as 1.
    service.needs_connection = needs_connection ? TRUE : FALSE;
    service.needs_command_file = needs_command_file ? TRUE : FALSE;
    // Stored as given; a zero is later written by format_services as an empty type.
    service.application_type = application_type;
    return protocol::add_or_change(table(), std::move(service), change);
}

} // namespace

BOOL WINAPI SFSVINITIALISE() { return protocol::initialise(table()); }
BOOL WINAPI SFSVFREETABLE() { return protocol::free_table(table()); }
BOOL WINAPI SFSVREADTABLE() { return protocol::read_table(table()); }
BOOL WINAPI SFSVOPENTABLE() { return protocol::open_table(table()); }
BOOL WINAPI SFSVCLOSETABLE() { return protocol::close_table(table()); }
BOOL WINAPI SFSVFIRSTENTRY() { return protocol::first_entry(table()); }
BOOL WINAPI SFSVNEXTENTRY() { return protocol::next_entry(table()); }
BOOL WINAPI SFSVNOENTRY() { return protocol::no_entry(table()); }
INT WINAPI SFSVTOTAL() { return protocol::total(table()); }
BOOL WINAPI SFSVDELETEENTRY() { return protocol::delete_entry(table()); }
BOOL WINAPI SFSVENTRYFROMDESC(LPCSTR name) { return protocol::entry_from_name(table(), in_text(name)); }

// Reads the current entry without moving to another. With no current entry it returns FALSE and
// leaves the caller's buffers untouched.
BOOL WINAPI SFSVGETENTRY(LPSTR name, LPSTR program, LPSTR command, LPINT icon_id,
                         LPINT needs_connection, LPINT needs_command_file, LPSTR application_type) {
    clear_last_error();
    const Service* service = table().current();
    if (!service) return FALSE;
    copy_out(name, service->name, kServiceNameBuffer);
    // The program is not stored but derived from the command, and that work is done only when the
    // caller asks for it.
    if (program) copy_out(program, program_of(service->command), kProgramBuffer);
    copy_out(command, service->command, kCommandBuffer);
    set_out(icon_id, service->icon);
    set_out(needs_connection, service->needs_connection);
    set_out(needs_command_file, service->needs_command_file);
    set_out(application_type, service->application_type);
    return TRUE;
}

BOOL WINAPI SFSVADDENTRY(LPCSTR name, LPCSTR command, INT icon_id, BOOL needs_connection,
                         BOOL needs_command_file, char application_type) {
    return add_or_change(name, command, icon_id, needs_connection, needs_command_file, application_type,
                         false);
}

BOOL WINAPI SFSVCHANGEENTRY(LPCSTR name, LPCSTR command, INT icon_id, BOOL needs_connection,
                            BOOL needs_command_file, char application_type) {
    return add_or_change(name, command, icon_id, needs_connection, needs_command_file, application_type,
                         true);
}

} // namespace ordano::config
