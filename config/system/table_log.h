// The change log of a system-table file: entries in the order they were made,
// each a 16-bit entry type (1 addition, 2 deletion) and a record image.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/system/record_image.h"

namespace ordano::config {

enum class LogEntryType : WORD { addition = 1, deletion = 2 };

struct LogEntry {
    LogEntryType type;
    DecodedImage image;
};

// Empty when the record does not fit an image.
std::optional<std::string> log_entry_bytes(LogEntryType type, const ListSpec& list, ConstRecordBytes record);

// The entries of a log, up to the first damaged one.
std::vector<LogEntry> read_log(std::string_view log_bytes);

} // namespace ordano::config
