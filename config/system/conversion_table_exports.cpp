// The SFFMT functions over the conversion tables of "convtab".
#include "config/kestconf_state.h"
#include "config/system/system_functions.h"

namespace ordano::config {

namespace {

// The conversion-table functions clear the error when they load the file.
ConversionTables& tables_clearing_error_on_load() {
    KestconfState& state = kestconf_state();
    if (!state.system.conversion_tables.loaded()) state.last_error = 0;
    return state.system.conversion_tables;
}

} // namespace

BOOL WINAPI SFFMTFIRSTENTRY() { return tables_clearing_error_on_load().first() ? TRUE : FALSE; }

BOOL WINAPI SFFMTNEXTENTRY() { return kestconf_state().system.conversion_tables.next() ? TRUE : FALSE; }

BOOL WINAPI SFFMTENTRYFROMFORMAT(LPCSTR format) {
    return tables_clearing_error_on_load().find(format == nullptr ? "" : format) ? TRUE : FALSE;
}

BOOL WINAPI SFFMTGETENTRY(LPSTR format, LPBYTE table) {
    return tables_clearing_error_on_load().get(format, table) ? TRUE : FALSE;
}

} // namespace ordano::config
