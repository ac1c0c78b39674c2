// SFTL: the tools table and the run entry switch.
#include "config/file/config_syntax.h"
#include "config/file/out_text.h"
#include "config/kestconf_exports.h"
#include "config/kestconf_state.h"
#include "config/message_ids.h"
#include "config/tables/command_checks.h"
#include "config/tables/protocol_exports.h"

namespace ordano::config {

namespace {

ConfigTable<Tool>& table() { return kestconf_state().session.tools; }

// Shared body of SFTLADDENTRY and SFTLCHANGEENTRY, told apart by the last argument. The entry is
// complete and its command checked before the table is touched.
BOOL add_or_change(LPCSTR description, LPCSTR command, char application_type, bool change) {
    clear_last_error();
    Tool tool;
    // The description is also the tool's key, so the cut text is what identifies the entry in the
    // table.
    tool.description = std::string(cut(in_text(description), kDescriptionLength));
    tool.command = std::string(cut(in_text(command), kCommandLength));
    if (WORD error = check_command(tool.command)) return fail_with(error);
    // Clears the last error again, so nothing left by a check that passed is seen as the result of
    // the table call.
    clear_last_error();
    tool.application_type = application_type;
    return protocol::add_or_change(table(), std::move(tool), change);
}

} // namespace

BOOL WINAPI SFTLINITIALISE() { return protocol::initialise(table()); }
BOOL WINAPI SFTLFREETABLE() { return protocol::free_table(table()); }
BOOL WINAPI SFTLREADTABLE() { return protocol::read_table(table()); }
BOOL WINAPI SFTLOPENTABLE() { return protocol::open_table(table()); }
BOOL WINAPI SFTLCLOSETABLE() { return protocol::close_table(table()); }
BOOL WINAPI SFTLFIRSTENTRY() { return protocol::first_entry(table()); }
BOOL WINAPI SFTLNEXTENTRY() { return protocol::next_entry(table()); }
BOOL WINAPI SFTLNOENTRY() { return protocol::no_entry(table()); }
INT WINAPI SFTLTOTAL() { return protocol::total(table()); }
BOOL WINAPI SFTLDELETEENTRY() { return protocol::delete_entry(table()); }
// Tool::key() returns the description, which is why the entry is sought by that text.
BOOL WINAPI SFTLENTRYFROMDESC(LPCSTR description) {
    return protocol::entry_from_name(table(), in_text(description));
}

// Copies the current entry out and does not move the position. Without a current entry it returns
// FALSE and writes to none of the buffers.
BOOL WINAPI SFTLGETENTRY(LPSTR description, LPSTR program, LPSTR command, LPSTR application_type) {
    clear_last_error();
    const Tool* tool = table().current();
    if (!tool) return FALSE;
    copy_out(description, tool->description, kDescriptionBuffer);
    // The program part is worked out from the command at this point, and skipped when the caller
    // passes no buffer for it.
    if (program) copy_out(program, program_of(tool->command), kProgramBuffer);
    copy_out(command, tool->command, kCommandBuffer);
    set_out(application_type, tool->application_type);
    return TRUE;
}

BOOL WINAPI SFTLADDENTRY(LPCSTR description, LPCSTR command, char application_type) {
    return add_or_change(description, command, application_type, false);
}

BOOL WINAPI SFTLCHANGEENTRY(LPCSTR description, LPCSTR command, char application_type) {
    return add_or_change(description, command, application_type, true);
}

// FALSE here means that the switch is off, not that the call failed.
BOOL WINAPI SFTLGETRUNENTRY() {
    clear_last_error();
    return kestconf_state().session.run_entry;
}

// Any nonzero argument is stored as TRUE. The result is the new setting, so switching the entry
// off returns FALSE and switching it on returns TRUE.
BOOL WINAPI SFTLSETRUNENTRY(BOOL run_entry) {
    clear_last_error();
    kestconf_state().session.run_entry = run_entry ? TRUE : FALSE;
    return kestconf_state().session.run_entry;
}

} // namespace ordano::config
