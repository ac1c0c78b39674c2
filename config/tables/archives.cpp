/*
 * Translates between archives and their pairs of lines in the [GENERAL] section. Reading goes from
 * load_archives through parse_archives, which classifies each line with archive_line and joins
 * matching neighbours. format_archives writes the same layout back, so the two must agree on the
 * keys and on leaving out the number 1. archive_rules hands the loader to the ConfigTable, which
 * calls it when the entries must be read.
 */
#include "config/tables/archives.h"

#include <algorithm>
#include <optional>

#include "config/file/config_section.h"
#include "config/file/config_syntax.h"
#include "config/kestconf_state.h"

namespace ordano::config {

namespace {

struct ArchiveLine {
    INT sequence;
    bool is_directory;
    std::string value;
};

// The key still carries its "=". For "archive3=" the rest is "3=": one digit gives sequence 3, and
// the "=" left over marks a directory. "archive3_name=" leaves "_name=", so it is a name.
std::optional<ArchiveLine> archive_line(std::string_view line) {
    auto pair = parse_whole_line_pair(line);
    if (!pair || !pair->key.starts_with("archive") || pair->value.empty()) return std::nullopt;
    std::string_view rest = std::string_view(pair->key).substr(7);
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    ArchiveLine result;
    // A key without digits belongs to sequence 1, as format_archives writes it.
    result.sequence = digits ? decimal_int(rest.substr(0, digits)) : INT{1};
    result.is_directory = rest.substr(digits) == "=";
    result.value = std::string(
        cut(pair->value, result.is_directory ? kArchiveDirectoryLength : kArchiveNameLength));
    return result;
}

winsys::Result<std::vector<Archive>, WORD> load_archives() {
    auto lines = read_section(kestconf_state().session.user_name, "GENERAL");
    if (!lines) return winsys::fail(lines.error());
    return parse_archives(*lines);
}

} // namespace

std::vector<Archive> parse_archives(const std::vector<std::string>& general_lines) {
    std::vector<Archive> archives;
    std::optional<ArchiveLine> waiting;
    for (const std::string& text : general_lines) {
        if (is_comment(text)) continue;
        auto line = archive_line(text);
        if (!line) continue;
        // Either line may come first. Otherwise the newer line takes the place of the waiting one:
        // "archive=", "archive2=", "archive2_name=" yields only archive 2. Comments and other keys
        // in between do not break a pair.
        if (waiting && waiting->sequence == line->sequence && waiting->is_directory != line->is_directory) {
            Archive archive;
            archive.sequence = line->sequence;
            archive.directory = line->is_directory ? line->value : waiting->value;
            archive.name = line->is_directory ? waiting->value : line->value;
            archives.push_back(std::move(archive));
            waiting.reset();
        } else {
            waiting = std::move(line);
        }
    }
    return archives;
}

std::string format_archives(const std::vector<Archive>& archives) {
    std::string text;
    for (const Archive& archive : archives) {
        std::string key = "archive";
        if (archive.sequence > 1) key += std::to_string(archive.sequence);
        // The two lines must stay next to each other, or parse_archives will not join them.
        text += format_line({{key + "=", archive.directory}});
        text += format_line({{key + "_name=", archive.name}});
    }
    return text;
}

INT free_sequence_number(const std::vector<Archive>& archives) {
    // With 1, 2 and 4 in use this returns 3, so the number of a deleted archive is given out
    // again.
    for (INT candidate = 1; candidate > 0; ++candidate) {
        bool used = std::any_of(archives.begin(), archives.end(),
                                [&](const Archive& a) { return a.sequence == candidate; });
        if (!used) return candidate;
    }
    return 0;
}

TableRules<Archive> archive_rules() { return {&load_archives, kMsgArchiveMissing}; }

} // namespace ordano::config
