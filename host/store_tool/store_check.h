// The store check: walks a store directory (compartments included) and
// reports what a crash, a second user or a hand edit can leave behind.
// Reads only; the library's own readers would delete a corrupt header.
// Runs on a thread with a task context of the machine installed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "winsys/base/context/result.h"

namespace ordano::store_tool {

enum class FindingKind {
    unreadable_header,  // cannot be opened or read
    corrupt_header,     // a full chunk without "=": readers delete it
    broken_header,      // no type, or no object name: listings skip it
    contents_missing,   // the contents the header names is not there
    uncovered_contents, // an entry with a header's base name that the header does not name
    bad_contents_name,  // `contents` is not a plain 8.3 name
    duplicate_name,     // a second object of the same name in one directory
    lock_held,          // a lock field other than "000000"
};

struct Finding {
    FindingKind kind;
    std::string path;   // DOS path of the header or the entry
    std::string detail; // what is wrong, in words
    // lock_held: the field, and on a network drive who accessed it last and when.
    std::string lock_field;
    std::string last_user;
    std::string last_access;
};

struct CheckReport {
    std::vector<Finding> findings;
    int headers_checked = 0;
    bool whole() const { return findings.empty(); }
};

// Checks the directory `dos_path` and every compartment below it, or, for a
// header file, that object (and its compartment's tree). Fails when the
// path is neither.
winsys::Result<CheckReport, std::string> check_store(const std::string& dos_path);

// "corrupt-header" and so on: the finding's name in reports.
std::string_view finding_name(FindingKind kind);
// One line: the name, the path and the detail.
std::string describe(const Finding& finding);
// The whole report as one JSON object.
std::string report_as_json(const std::vector<std::string>& roots, const CheckReport& report);

} // namespace ordano::store_tool
