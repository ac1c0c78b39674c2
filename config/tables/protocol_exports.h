// The table protocol's operations as the exports run them: each clears the
// error first. Every table's INITIALISE, FREETABLE, READTABLE, OPENTABLE,
// CLOSETABLE, FIRSTENTRY, NEXTENTRY, NOENTRY and TOTAL is one of these.
#pragma once

#include "config/last_error.h"
#include "config/tables/config_table.h"

namespace ordano::config::protocol {

template <typename Entry>
BOOL initialise(ConfigTable<Entry>& table) {
    clear_last_error();
    table.initialise();
    return TRUE;
}
template <typename Entry>
BOOL free_table(ConfigTable<Entry>& table) {
    clear_last_error();
    table.free();
    return TRUE;
}
template <typename Entry>
BOOL read_table(ConfigTable<Entry>& table) {
    clear_last_error();
    return table.read();
}
template <typename Entry>
BOOL open_table(ConfigTable<Entry>& table) {
    clear_last_error();
    return table.open();
}
template <typename Entry>
BOOL close_table(ConfigTable<Entry>& table) {
    clear_last_error();
    return table.close();
}
template <typename Entry>
BOOL first_entry(ConfigTable<Entry>& table) {
    clear_last_error();
    return table.first();
}
template <typename Entry>
BOOL next_entry(ConfigTable<Entry>& table) {
    clear_last_error();
    return table.next();
}
template <typename Entry>
BOOL no_entry(ConfigTable<Entry>& table) {
    clear_last_error();
    return table.no_entry();
}
template <typename Entry>
INT total(ConfigTable<Entry>& table) {
    clear_last_error();
    return table.total();
}
// Positions on the entry of that name (case-sensitive).
template <typename Entry>
BOOL entry_from_name(ConfigTable<Entry>& table, std::string_view name) {
    clear_last_error();
    return table.find([name](const Entry& entry) { return entry.key() == name; });
}
template <typename Entry>
BOOL delete_entry(ConfigTable<Entry>& table) {
    clear_last_error();
    return table.remove();
}

// ADD and CHANGE after their own checks: the name must be free (the entry
// at the position excepted); CHANGE needs an entry at the position.
template <typename Entry>
BOOL add_or_change(ConfigTable<Entry>& table, Entry entry, bool change) {
    if (!table.ensure_loaded()) return FALSE;
    Entry* current = change ? table.current() : nullptr;
    if (change && !current) return FALSE;
    if (table.name_taken(entry.key())) return fail_with(kMsgDuplicateName);
    if (change) {
        *current = std::move(entry);
        return TRUE;
    }
    return table.add(std::move(entry));
}

} // namespace ordano::config::protocol
