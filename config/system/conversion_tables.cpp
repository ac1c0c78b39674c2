/*
 * Turns the text of "convtab" into entries and walks them with a single position. first and find
 * load the file when needed and keep the parsed entries, so a successful load is not repeated and
 * a failed one is tried again on the next such call. They set the position, next moves it on, and
 * get copies out the entry it points at. A position of -1 means no current entry, and next and get
 * then return false without loading.
 */
#include "config/system/conversion_tables.h"

#include <algorithm>
#include <cstring>

#include "config/file/config_syntax.h"
#include "config/system/dos_files.h"
#include "config/system/logical_lines.h"
#include "winsys/windows.h"

namespace ordano::config {

namespace {

constexpr LogicalLineRules kConfigLineRules{.max_length = 1041, .last_line_needs_end = false};
constexpr char kNotInstalled[] = "NOT_INSTALLED";

std::vector<std::string> entry_lines(std::string_view text) {
    std::vector<std::string> lines = split_logical_lines(text, kConfigLineRules);
    // Comments, and blank lines, which would only be nameless identity tables.
    std::erase_if(lines, [](const std::string& line) { return line.empty() || line[0] == '#'; });
    return lines;
}

} // namespace

std::vector<ConversionEntry> parse_convtab(std::string_view text, std::optional<std::size_t> limit) {
    std::vector<ConversionEntry> entries;
    for (const std::string& line : entry_lines(text)) {
        if (limit && entries.size() == *limit) break;
        // Zeroing the entry leaves format[24] as the NUL, since at most 24 bytes are copied over
        // it.
        ConversionEntry entry{};
        std::string format = lookup_pair(line, "format=", 24);
        std::memcpy(entry.format, format.data(), std::min(format.size(), std::size_t{24}));
        entry.table = parse_conversion_table(lookup_pair(line, "table=", 1042));
        entries.push_back(entry);
    }
    return entries;
}

bool ConversionTables::load() {
    if (loaded_) return true;
    char directory[67] = {};
    GetProfileString("ORDANO", "Directory", kNotInstalled, directory, sizeof directory);
    // The fallback text comes back when WIN.INI has no such key, which tells a missing setting
    // from a real directory.
    if (std::strcmp(directory, kNotInstalled) == 0) return false;
    std::optional<std::string> text = read_dos_text_file(dos_file_path(directory, "convtab"));
    if (!text) return false;
    if (!entry_count_) entry_count_ = entry_lines(*text).size();
    entries_ = parse_convtab(*text, entry_count_);
    loaded_ = true;
    return true;
}

bool ConversionTables::first() {
    if (!load() || entries_.empty()) return false;
    position_ = 0;
    return true;
}

bool ConversionTables::next() {
    if (position_ < 0) return false;
    if (static_cast<std::size_t>(position_ + 1) < entries_.size()) {
        ++position_;
        return true;
    }
    // Stepping past the last entry drops the position, so further calls fail until first or find
    // sets it again.
    position_ = -1;
    return false;
}

bool ConversionTables::find(std::string_view format) {
    // Cleared before the search, so a failed find leaves no earlier entry for get to return.
    position_ = -1;
    if (!load()) return false;
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const ConversionEntry& entry) {
        return std::string_view(entry.format) == format;
    });
    if (found == entries_.end()) return false;
    position_ = static_cast<int>(found - entries_.begin());
    return true;
}

bool ConversionTables::get(char* format, BYTE* table) {
    if (position_ < 0 || !load()) return false;
    const ConversionEntry& entry = entries_[static_cast<std::size_t>(position_)];
    if (format != nullptr) std::memcpy(format, entry.format, sizeof entry.format);
    if (table != nullptr) std::memcpy(table, entry.table.data(), entry.table.size());
    return true;
}

} // namespace ordano::config
