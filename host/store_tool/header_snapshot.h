// Every record of one header file, read without changing anything: the
// library's own reader deletes a corrupt header, a checking tool must not.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ordano::store_tool {

struct HeaderRecord {
    std::string keyword;
    std::string value;
};

struct HeaderSnapshot {
    std::vector<HeaderRecord> records; // in file order, repeats included

    // The first record of `keyword` (ignoring case), as readers take it.
    const std::string* find(std::string_view keyword) const;
    std::string text(std::string_view keyword) const; // empty when absent
};

enum class SnapshotProblem {
    cannot_open, // missing, or held by another user
    corrupt,     // a full chunk without "="
    read_failed,
};

struct SnapshotResult {
    std::optional<HeaderSnapshot> snapshot;
    SnapshotProblem problem = SnapshotProblem::cannot_open;
    int dos_error = 0; // of a failed open
};

// Reads the header at the DOS path `path` (binary, denying others writing).
SnapshotResult read_header_snapshot(const std::string& path);

// A 14-digit header date shown as "YYYY-MM-DD hh:mm:ss"; anything else as it is.
std::string readable_date(std::string_view value);

} // namespace ordano::store_tool
