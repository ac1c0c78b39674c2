// The ST functions. They leave the library's error variable alone.
#include "config/kestconf_state.h"
#include "config/system/system_functions.h"

namespace ordano::config {

namespace {

// The state is looked up on each call and no reference is kept here, so a function works on the
// state that kestconf_state() returns at that moment.
SystemTables& tables() { return kestconf_state().system.tables; }

} // namespace

BOOL WINAPI STEMPTY(INT list, LPVOID record) { return tables().empty(list, record); }
BOOL WINAPI STGET(LPVOID record) { return tables().get(record); }
BOOL WINAPI STGETLIST(INT list, LPSTR names, LPWORD size) { return tables().get_list(list, names, size); }
BOOL WINAPI STSETCURRENTUSER(LPCSTR user_name) { return tables().set_current_user(user_name); }
// STADD and STDELETE only log a change; STGET goes on answering without it until STCOMMIT merges
// the log.
BOOL WINAPI STADD(const void* record) { return tables().add(record); }
BOOL WINAPI STDELETE(const void* record) { return tables().remove(record); }
BOOL WINAPI STGETUPD(LPVOID record) { return tables().get_updated(record); }
BOOL WINAPI STCOMMIT() { return tables().commit(); }
BOOL WINAPI STCANCEL() { return tables().cancel(); }

} // namespace ordano::config
