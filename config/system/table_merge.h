// Merging a system-table file with its change log (the commit of one file):
// the file's records are copied block by block (a block is a run of records
// of one list), each list's log entries applied to its first block, lists
// with changes but no block appended as new blocks; the result replaces the
// file in one step, the previous file kept as the backup.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "winsys/win16_types.h"

namespace ordano::config {

struct TableFilePaths {
    std::string data;
    std::string log;
    std::string temporary;
    std::string backup;
    std::optional<INT> default_list; // the list of the file's lines before any header
};

// The merged text of a data file and a log (pure: no files touched).
std::string merged_table_text(std::string_view data_bytes, std::string_view log_bytes,
                              std::optional<INT> default_list);

// The whole commit of one file. False when the merge failed; the data file is
// then as it was.
bool merge_table_file(const TableFilePaths& paths);

} // namespace ordano::config
