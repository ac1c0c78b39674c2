/*
 * Serves lookups, listings and edits of the system tables, which live in text files in a system
 * directory and a user directory. Lookups go to the record cache first and then to the file.
 * Additions and deletions are only appended to a log beside the data file; plain lookups do not
 * see them, get_updated counts them in, and commit merges them or cancel deletes them. Each list
 * has a state with a changed flag, which says its log matters, and a record count, where -1 means
 * unknown. Every public operation starts with first_use, which must find the system directory
 * before the set-up is complete.
 */
#include "config/system/system_tables.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "config/system/dos_files.h"
#include "config/system/field_types.h"
#include "config/system/record_text.h"
#include "config/system/table_file.h"
#include "config/system/table_log.h"
#include "winsys/windows.h"

namespace ordano::config {

namespace {

constexpr int kDirectoryBuffer = 67;
constexpr std::size_t kMaxListedName = 40;

using Record = std::vector<std::uint8_t>;

// Reads the list index from the first word of the caller's record, copying it since the pointer
// may not be aligned. Gives null for a null record or an unknown index.
const ListSpec* list_of_record(const void* record) {
    if (record == nullptr) return nullptr;
    INT index;
    std::memcpy(&index, record, sizeof index);
    return find_list(index);
}

// Reads the full record size of the list, so the caller's buffer must be that large even when only
// a key field is filled in.
Record copy_of(const ListSpec& list, const void* record) {
    const auto* bytes = static_cast<const std::uint8_t*>(record);
    return Record(bytes, bytes + list.record_size);
}

void store(const Record& record, void* destination) { std::memcpy(destination, record.data(), record.size()); }

// Reads from WIN.INI. A missing entry gives an empty string, and a value is cut to 66 characters
// to leave room for the NUL.
std::string profile_string(const char* section, const char* key) {
    char value[kDirectoryBuffer] = {};
    GetProfileString(section, key, "", value, sizeof value);
    return value;
}

std::string file_name_of(const ListSpec& list, bool os2_mode) {
    if (list.file == ListFile::ordano_ini) return "_ORDANO.INI";
    return os2_mode ? "DOCOS2" : "DOC";
}

// "_ORDANO.INI" becomes "_ORDANO.LOG"; a name without a dot, such as "DOC", is kept whole and
// becomes "DOC.LOG".
std::string with_extension(const std::string& name, const char* extension) {
    return name.substr(0, name.find('.')) + extension;
}

} // namespace

void SystemTables::first_use() {
    if (started_) return;
    system_directory_ = profile_string("ORDANO", "Directory");
    if (system_directory_.empty()) return; // tried again on the next call
    // Must be set before paths_of is called below, since the name of the document file depends on
    // it.
    os2_mode_ = (GetWinFlags() & WF_OS2) != 0;
    // Changes an earlier run left uncommitted in the system-wide lists are dropped.
    for (INT index : {kListUsers, kListPredefinedEditors, kListConversionTables})
        remove_dos_file(paths_of(*find_list(index)).log);
    started_ = true;
}

// Lists with the same file and scope get the same data file and the same log, which is why readers
// of either must check the list index of each record.
TableFilePaths SystemTables::paths_of(const ListSpec& list) const {
    const std::string& directory = list.scope == ListScope::system ? system_directory_ : user_directory_;
    std::string name = file_name_of(list, os2_mode_);
    return TableFilePaths{
        .data = dos_file_path(directory, name),
        .log = dos_file_path(directory, with_extension(name, ".LOG")),
        .temporary = dos_file_path(directory, with_extension(name, ".TMP")),
        .backup = dos_file_path(directory, with_extension(name, ".BAK")),
        .default_list = list.file == ListFile::doc ? std::optional<INT>(list.index) : std::nullopt,
    };
}

std::optional<std::string> SystemTables::read_data_file(const ListSpec& list) const {
    return read_dos_file(paths_of(list).data);
}

// Forgets the cached records and count of each list kept in this data file, because a merge may
// change the records and their places in it.
void SystemTables::forget_file(const std::string& data_path) {
    for (const ListSpec& list : all_lists()) {
        if (paths_of(list).data != data_path) continue;
        cache_.drop_list(list.index);
        lists_[static_cast<std::size_t>(list.index)].count = -1;
    }
}

BOOL SystemTables::empty(INT index, void* record) {
    first_use();
    const ListSpec* list = find_list(index);
    if (list == nullptr || record == nullptr) return FALSE;
    Record cleared(list->record_size);
    clear_record(*list, cleared);
    store(cleared, record);
    return TRUE;
}

// The caller's record is both the search key and the place for the result. It is left untouched
// when nothing is found.
BOOL SystemTables::get(void* record) {
    first_use();
    const ListSpec* list = list_of_record(record);
    if (list == nullptr) return FALSE;
    Record key = copy_of(*list, record);

    if (list->index == kListUsers) {
        auto* user = reinterpret_cast<UserRecord*>(key.data());
        // A user record with neither name nor directory asks for the current user, which is
        // answered from memory and fails when nobody is logged in.
        if (user->name[0] == '\0' && user->directory[0] == '\0') {
            if (user_name_.empty()) return FALSE;
            Record current(list->record_size);
            clear_record(*list, current);
            field_from_text(list->fields[0], user_name_, current);
            field_from_text(list->fields[1], user_directory_, current);
            store(current, record);
            return TRUE;
        }
    }

    auto matches = [&](const Record& stored) { return record_matches(*list, key, stored); };
    if (const RecordCache::Entry* hit = cache_.find(list->index, matches)) {
        store(hit->record, record);
        return TRUE;
    }
    std::optional<std::string> data = read_data_file(*list);
    if (!data) return FALSE;
    std::size_t file_index = 0;
    for (const ListedLine& line : record_lines(*data, paths_of(*list).default_list)) {
        if (line.list != list->index) continue;
        Record stored(list->record_size);
        record_from_line(*list, line.line, stored);
        if (matches(stored)) {
            store(stored, record);
            cache_.put(list->index, file_index, std::move(stored));
            return TRUE;
        }
        // Counts only this list's records, as get_list does, so that cache entries from either
        // method sort into the same file order.
        ++file_index;
    }
    return FALSE;
}

BOOL SystemTables::get_list(INT index, char* names, WORD* size) {
    first_use();
    const ListSpec* list = find_list(index);
    if (list == nullptr || size == nullptr) return FALSE;
    ListState& state = lists_[static_cast<std::size_t>(index)];

    std::string listed;
    auto add_name = [&](ConstRecordBytes record) {
        listed += field_to_text(list->fields.front(), record).substr(0, kMaxListedName);
        listed += '\0';
    };
    // The cache can answer only if the count is known and no record has lost its slot. A list of
    // 300 records never fits the 256 slots, so it is read from the file on each call.
    if (state.count >= 0 && cache_.count_of(index) == static_cast<std::size_t>(state.count)) {
        for (const RecordCache::Entry* entry : cache_.entries_of(index)) add_name(entry->record);
    } else {
        // Records that get cached one by one would otherwise be held twice after the refill below.
        cache_.drop_list(index);
        std::size_t count = 0;
        if (std::optional<std::string> data = read_data_file(*list)) {
            for (const ListedLine& line : record_lines(*data, paths_of(*list).default_list)) {
                if (line.list != index) continue;
                Record stored(list->record_size);
                record_from_line(*list, line.line, stored);
                add_name(stored);
                cache_.put(index, count++, std::move(stored));
            }
        }
        // A data file that cannot be read counts as an empty list, and that count of 0 stands
        // until it is reset to -1.
        state.count = static_cast<int>(count);
    }
    // A second NUL closes the list: the names "A" and "BC" take 2 + 3 + 1 = 6 bytes, and an empty
    // list takes 1.
    listed += '\0';

    if (listed.size() > 0xFFFF) return FALSE;
    auto needed = static_cast<WORD>(listed.size());
    // A null buffer is the way to ask for the size. The needed size is stored only on this path;
    // on success the caller's value stays as it was.
    if (names == nullptr || *size < needed) {
        *size = needed;
        return FALSE;
    }
    std::memcpy(names, listed.data(), listed.size());
    return TRUE;
}

// A null name logs out and empties the whole cache. A name logs in if the profile has a directory
// for it; otherwise it returns FALSE and leaves no current user.
BOOL SystemTables::set_current_user(const char* user_name) {
    first_use();
    if (user_name == nullptr) {
        cache_.drop_all();
        for (ListState& state : lists_) state.count = -1;
        user_name_.clear();
        user_directory_.clear();
        return TRUE;
    }
    std::string directory = profile_string("ORDANO", user_name);
    // The previous user's records go whether or not the new one has a directory.
    for (const ListSpec& list : all_lists()) {
        if (list.scope != ListScope::user) continue;
        cache_.drop_list(list.index);
        lists_[static_cast<std::size_t>(list.index)].count = -1;
    }
    if (directory.empty()) {
        user_name_.clear();
        user_directory_.clear();
        return FALSE;
    }
    AnsiUpperBuff(directory.data(), static_cast<UINT>(directory.size()));
    user_name_ = std::string(bounded_text(user_name, 24));
    user_directory_ = std::move(directory);
    return TRUE;
}

BOOL SystemTables::log_change(const void* record, int entry_type) {
    first_use();
    const ListSpec* list = list_of_record(record);
    if (list == nullptr) return FALSE;
    // Set before the append, so that commit or cancel still deals with the log if the append
    // fails.
    lists_[static_cast<std::size_t>(list->index)].changed = true;
    Record copy = copy_of(*list, record);
    std::optional<std::string> entry = log_entry_bytes(static_cast<LogEntryType>(entry_type), *list, copy);
    return entry && append_dos_file(paths_of(*list).log, *entry);
}

BOOL SystemTables::add(const void* record) {
    return log_change(record, static_cast<int>(LogEntryType::addition));
}

// Only logs the deletion; whether a matching record exists is not checked here.
BOOL SystemTables::remove(const void* record) {
    return log_change(record, static_cast<int>(LogEntryType::deletion));
}

// Looks the record up as it would stand with the pending changes: matches in the file plus logged
// additions minus logged deletions. One match in the file, one deletion and one addition give 1 -
// 1 + 1 = 1, and the added record is returned.
BOOL SystemTables::get_updated(void* record) {
    first_use();
    const ListSpec* list = list_of_record(record);
    if (list == nullptr) return FALSE;
    Record key = copy_of(*list, record);
    TableFilePaths paths = paths_of(*list);

    int count = 0;
    std::optional<Record> last_in_file;
    std::optional<Record> last_added;
    if (std::optional<std::string> data = read_dos_file(paths.data)) {
        for (const ListedLine& line : record_lines(*data, paths.default_list)) {
            if (line.list != list->index) continue;
            Record stored(list->record_size);
            record_from_line(*list, line.line, stored);
            if (!record_matches(*list, key, stored)) continue;
            ++count;
            last_in_file = std::move(stored);
        }
    }
    if (lists_[static_cast<std::size_t>(list->index)].changed) {
        if (std::optional<std::string> log = read_dos_file(paths.log)) {
            for (LogEntry& entry : read_log(*log)) {
                if (entry.image.list != list->index || !record_matches(*list, key, entry.image.record)) continue;
                if (entry.type == LogEntryType::deletion) {
                    --count;
                    continue;
                }
                ++count;
                last_added = std::move(entry.image.record);
            }
        }
    }
    if (count <= 0) return FALSE;
    // A count above zero needs at least one increment, and each increment fills one of the two, so
    // last_in_file has a value whenever last_added has none.
    store(last_added ? *last_added : *last_in_file, record);
    return TRUE;
}

// Merges each changed file once and goes on to the others if one fails. The changes of a failed
// merge are lost, as its log is deleted and the changed flags are cleared in any case; FALSE is
// the only sign of it.
BOOL SystemTables::commit() {
    first_use();
    bool all_merged = true;
    std::vector<std::string> merged_files;
    for (const ListSpec& list : all_lists()) {
        if (!lists_[static_cast<std::size_t>(list.index)].changed) continue;
        TableFilePaths paths = paths_of(list);
        if (paths.data.empty()) {
            all_merged = false;
            continue;
        }
        // Lists sharing a file are merged together by the first of them.
        if (std::find(merged_files.begin(), merged_files.end(), paths.data) != merged_files.end()) continue;
        merged_files.push_back(paths.data);
        // Done before the merge, so that no old record stays cached whatever its outcome.
        forget_file(paths.data);
        if (!merge_table_file(paths)) {
            remove_dos_file(paths.log);
            all_merged = false;
        }
    }
    for (ListState& state : lists_) state.changed = false;
    return all_merged ? TRUE : FALSE;
}

// The cache needs no reset, since logged changes do not enter it before a commit.
BOOL SystemTables::cancel() {
    first_use();
    for (const ListSpec& list : all_lists()) {
        ListState& state = lists_[static_cast<std::size_t>(list.index)];
        if (state.changed) remove_dos_file(paths_of(list).log);
        state.changed = false;
    }
    return TRUE;
}

} // namespace ordano::config
