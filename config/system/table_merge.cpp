/*
 * Folds a table's change log into its data file. merged_table_text parses the data lines into
 * blocks of binary records, replays the log on them in memory and formats the records that
 * survive. merge_table_file does the disk work around it: it reads both files, writes the merged
 * text to a temporary file and puts that in place of the data file. Records are matched by the
 * text of their first field, worked out once when a record enters a block.
 */
#include "config/system/table_merge.h"

#include <algorithm>
#include <vector>

#include "config/system/dos_files.h"
#include "config/system/record_text.h"
#include "config/system/table_file.h"
#include "config/system/table_log.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::config {

namespace {

struct MergedRecord {
    std::vector<std::uint8_t> record;
    std::string name; // the first field's text
    bool deleted = false;
};

struct Block {
    INT list;
    std::vector<MergedRecord> records;
};

std::string name_of(const ListSpec& list, ConstRecordBytes record) {
    return field_to_text(list.fields.front(), record);
}

// Entries are replayed in log order, and the order matters: with records A and B, "delete A, add
// A" gives B, A, while "add C, delete C" leaves A, B.
void apply_log(Block& block, const std::vector<LogEntry>& log) {
    const ListSpec& list = *find_list(block.list);
    for (const LogEntry& entry : log) {
        if (entry.image.list != block.list) continue;
        std::string name = name_of(list, entry.image.record);
        if (entry.type == LogEntryType::addition) {
            block.records.push_back({entry.image.record, std::move(name)});
            continue;
        }
        // Skipping records already marked lets two deletions of one name remove two records of
        // that name, the earlier one first.
        auto deleted = std::find_if(block.records.begin(), block.records.end(), [&](const MergedRecord& merged) {
            return !merged.deleted && merged.name == name;
        });
        // A deletion that matches no live record is ignored.
        if (deleted != block.records.end()) deleted->deleted = true;
    }
}

} // namespace

std::string merged_table_text(std::string_view data_bytes, std::string_view log_bytes,
                              std::optional<INT> default_list) {
    std::vector<LogEntry> log = read_log(log_bytes);
    std::vector<Block> blocks;
    for (ListedLine& line : record_lines(data_bytes, default_list)) {
        const ListSpec& list = *find_list(line.list);
        // A block ends where the list changes, so lines of lists 5, 5, 7, 5 make three blocks and
        // the file's order is kept.
        if (blocks.empty() || blocks.back().list != line.list) blocks.push_back({line.list, {}});
        std::vector<std::uint8_t> record(list.record_size);
        record_from_line(list, line.line, record);
        // Taken while the record is still intact; the next line moves it away.
        std::string name = name_of(list, record);
        blocks.back().records.push_back({std::move(record), std::move(name)});
    }

    // A list's changes go to its first block only: a list split over several
    // blocks must not receive them twice.
    std::vector<INT> applied;
    auto apply_once = [&](Block& block) {
        if (std::find(applied.begin(), applied.end(), block.list) != applied.end()) return;
        apply_log(block, log);
        applied.push_back(block.list);
    };
    for (Block& block : blocks) apply_once(block);
    // The first entry of a list that has no block applies all of that list's entries, and the
    // later ones are skipped as applied.
    for (const LogEntry& entry : log) {
        if (std::find(applied.begin(), applied.end(), entry.image.list) != applied.end()) continue;
        blocks.push_back({entry.image.list, {}});
        // back() is taken after the push, which may have moved the blocks in memory.
        apply_once(blocks.back());
    }

    std::string text;
    std::optional<INT> current = default_list;
    for (const Block& block : blocks) {
        const ListSpec& list = *find_list(block.list);
        // The header waits for the first surviving record. A block whose records are all deleted
        // writes nothing and leaves current alone, so a following block of the list before it
        // needs no second header.
        bool header_written = false;
        for (const MergedRecord& merged : block.records) {
            if (merged.deleted) continue;
            if (!header_written && current != block.list) {
                text += std::string(list.section) + "\r\n";
                current = block.list;
            }
            header_written = true;
            text += wrap_record_line(record_line(list, merged.record));
        }
    }
    return text;
}

bool merge_table_file(const TableFilePaths& paths) {
    namespace crt = winsys::crt;
    if (crt::access(paths.log.c_str(), 0) != 0) return true; // nothing to merge
    std::optional<std::string> log = read_dos_file(paths.log);
    if (!log) return false;
    bool had_data = crt::access(paths.data.c_str(), 0) == 0;
    // A missing data file counts as an empty table, but one that exists and cannot be read stops
    // the merge.
    std::optional<std::string> data = had_data ? read_dos_file(paths.data) : std::string();
    if (!data) return false;

    // The new file is complete under the temporary name before anything is
    // removed, and replaces the data file in one step: an interruption leaves
    // the old file or the new one, never none and never a half.
    if (!write_dos_file(paths.temporary, merged_table_text(*data, *log, paths.default_list))) {
        remove_dos_file(paths.temporary);
        return false;
    }
    // The chain stops at the first failure, so the data file is replaced only after its old bytes
    // have been written to the backup.
    bool kept = remove_dos_file(paths.log) && remove_dos_file(paths.backup) &&
                (!had_data || write_dos_file(paths.backup, *data)) &&
                replace_dos_file(paths.temporary, paths.data);
    if (!kept) remove_dos_file(paths.temporary);
    return kept;
}

} // namespace ordano::config
