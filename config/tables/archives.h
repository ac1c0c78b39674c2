// The user's archives, kept as "archive<N>=" (directory) and
// "archive<N>_name=" (name) lines of the [GENERAL] section.
#pragma once

#include <string>
#include <vector>

#include "config/tables/config_table.h"

namespace ordano::config {

constexpr std::size_t kArchiveNameLength = 24;
constexpr std::size_t kArchiveDirectoryLength = 66;

struct Archive {
    std::string name;
    std::string directory;
    INT sequence = 1;

    const std::string& key() const { return name; }
    bool operator==(const Archive&) const = default;
};

// The archives of the [GENERAL] lines: a directory line and a name line of
// one sequence number that follow each other make an archive.
std::vector<Archive> parse_archives(const std::vector<std::string>& general_lines);
// The archive lines, appended to [GENERAL] without a header.
std::string format_archives(const std::vector<Archive>& archives);
// The lowest sequence number from 1 up that no archive has.
INT free_sequence_number(const std::vector<Archive>& archives);

TableRules<Archive> archive_rules();

} // namespace ordano::config
