// Small stores for the moving and copying tests: headers written as text,
// read back record by record, and the whole of a machine's drives taken as
// a snapshot to tell whether an operation left them as they were.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/filing/kestfil_api.h"

namespace ordano::testing {

inline std::string record(const std::string& key, const std::string& value) { return key + "=" + value + ":\r\n"; }

// A document of the store: its contents belongs to it (position "i").
inline std::string document_header(const std::string& name, const std::string& contents,
                                   const std::string& more = {}) {
    return record("obj_name", name) + record("doc_type", "48") + record("type_id", "WORDPRO") +
           record("contents", contents) + record("icon_id", "7") + record("position", "i") + more;
}

inline std::string compartment_header(const std::string& name, int level, const std::string& more = {}) {
    return record("obj_name", name) + record("doc_type", std::to_string(level)) + record("icon_id", std::to_string(level)) +
           record("position", "i") + more;
}

// The records of a header text in file order.
class HeaderText {
  public:
    explicit HeaderText(const std::string& text) {
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find(":\r\n", at);
            if (end == std::string::npos) break;
            std::string line = text.substr(at, end - at);
            std::size_t equal = line.find('=');
            records_.emplace_back(line.substr(0, equal), equal == std::string::npos ? "" : line.substr(equal + 1));
            at = end + 3;
        }
    }
    std::optional<std::string> find(const std::string& key) const {
        for (const auto& [k, v] : records_)
            if (k == key) return v;
        return std::nullopt;
    }
    std::string operator[](const std::string& key) const { return find(key).value_or("<absent>"); }
    bool has(const std::string& key) const { return find(key).has_value(); }

  private:
    std::vector<std::pair<std::string, std::string>> records_;
};

// Every file (by its path below the machine folder) with its bytes, and
// every directory, of the drives C: and N:.
using StoreSnapshot = std::map<std::string, std::string>;

inline StoreSnapshot snapshot_drives(const FilingMachine& m, std::initializer_list<const char*> drives = {"drive_c/USERS", "drive_c/DOCS", "drive_n"}) {
    StoreSnapshot taken;
    for (const char* drive : drives) {
        std::filesystem::path root = m.folder() / drive;
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            std::string key = std::filesystem::relative(entry.path(), m.folder()).string();
            taken[key] = entry.is_directory() ? std::string("<dir>") : read_host_file(entry.path());
        }
    }
    return taken;
}

template <std::size_t N>
void set_text(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// A reference to a place (no object): a location and a path within it.
inline ObjectReference place_reference(WORD location, const std::string& path = {}, INT archive_no = 0) {
    ObjectReference reference{};
    reference.location = location;
    reference.archive_no = archive_no;
    set_text(reference.path, path);
    reference.doc_type = kDocTypeNotSet;
    return reference;
}

// A reference to the object whose header is `header_name` in a place.
inline ObjectReference object_reference(WORD location, const std::string& path, const std::string& header_name,
                                        INT archive_no = 0) {
    ObjectReference reference = place_reference(location, path, archive_no);
    set_text(reference.header_name, header_name);
    return reference;
}

} // namespace ordano::testing
