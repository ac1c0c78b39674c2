// What a store holds for its users: the documents reachable from a root
// through whole headers (and the compartments they lie in), counted by the
// text of their contents, so that a test can tell an object lost from one
// moved, and one duplicated from one copied.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tests/filing/store_fixture.h"

namespace ordano::testing {

using ContentsCount = std::map<std::string, int>;

inline void count_reachable(const std::filesystem::path& directory, ContentsCount& found) {
    if (!std::filesystem::is_directory(directory)) return;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 5 || name.substr(name.size() - 4) != ".HDR" || !entry.is_regular_file()) continue;
        HeaderText header(read_host_file(entry.path()));
        const std::string base = name.substr(0, name.size() - 4);
        int doc_type = header.has("doc_type") ? std::stoi(header["doc_type"]) : -3;
        if (doc_type >= 1 && doc_type <= 47) {
            count_reachable(directory / base, found);
        } else if (header.has("contents")) {
            std::filesystem::path contents = directory / header["contents"];
            if (std::filesystem::is_regular_file(contents)) ++found[read_host_file(contents)];
        }
    }
}

inline ContentsCount reachable_documents(const FilingMachine& m, std::initializer_list<const char*> roots) {
    ContentsCount found;
    for (const char* root : roots) count_reachable(m.host(root), found);
    return found;
}

} // namespace ordano::testing
