// Figures for header files: reading 10,000 headers of about 400 bytes with a
// five-entry keyword list, beside reading the same files whole with plain
// POSIX calls in the same run (goal: within 2.5x); rewriting 1,000 headers
// beside writing a copy and renaming it over, and reading those again;
// object lists (capacity 101, by name) in modes 'a', 'd' and 'c' of
// directories of 1,000, 10,000 and 50,000 objects (or the sizes given as
// arguments) beside readdir and a raw read of the same headers (goal: within
// 2.5x), with the cost per object.
// Usage: filing_bench [objects ...]
#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/bench/support/bench_timing.h"
#include "tests/bench/support/host_baselines.h"
#include "tests/filing/kestfil_api.h"
#include "tests/filing/store_fixture.h"

namespace {

using namespace ordano;
using namespace ordano::testing;

constexpr int kDirectories = 10;
constexpr int kPerDirectory = 1'000;
constexpr int kRewrites = 1'000;

// "H<n>.HDR" for n below 10,000; out of line, so that the compiler does not
// take the name for longer than a header reference holds.
[[gnu::noinline]] std::string header_name(int n) { return "H" + std::to_string(n % 10'000) + ".HDR"; }

// Builds fourteen records, of which the timed reading asks for five, so the library has to pass
// over the rest. The doc_type 48 lies just above the compartment levels 1 to 47, which makes the
// object a document.
std::string header_text(int n) {
    std::string text = record("obj_name", "Document " + std::to_string(n)) + record("doc_type", "48") +
                       record("type_id", "WORDPRO") + record("contents", "D" + std::to_string(n) + ".DOC") +
                       record("icon_id", "120") + record("note", std::string(60, 'n')) +
                       record("editor_desc", std::string(40, 'e')) + record("owned_by_uid_name", "anna") +
                       record("created_date", "20030405060708") + record("created_uid_name", "anna") +
                       record("modified_date", "20030405060708") + record("modified_uid_name", "anna") +
                       record("accessed_date", "20030405060708") + record("accessed_uid_name", "anna");
    return text;
}

// Every header of the directory read the plain way: what a listing cannot
// do without.
std::size_t raw_listing(const std::filesystem::path& directory) {
    std::size_t bytes = 0;
    DIR* dir = opendir(directory.c_str());
    for (dirent* entry = readdir(dir); entry != nullptr; entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() < 4 || name.substr(name.size() - 4) != ".HDR") continue;
        bytes += ordano::bench::read_whole((directory / name).c_str());
    }
    closedir(dir);
    return bytes;
}

// Object lists of one directory of `objects` documents, in each list mode.
int list_figures(FilingMachine& m, KestfilApi& api, int objects) {
    const std::string folder = "C:\\L" + std::to_string(objects);
    m.make_directory(folder);
    // Written beside the layer, spelt as it spells names: setting up is not
    // what is measured.
    const std::filesystem::path host = m.host(folder);
    for (int i = 0; i < objects; ++i) {
        std::string name = "D" + std::to_string(i);
        write_host_file(host / (name + ".HDR"), document_header("Document " + std::to_string(i), name + ".TXT"));
        write_host_file(host / (name + ".TXT"), "x");
    }
    int failures = 0;
    for (char mode : {'a', 'd', 'c'}) {
        ObjectReference directory = dos_reference(folder);
        WORD listed = 0;
        auto listing = [&] {
            LPOBJECTLIST list = api.create_object_list(&directory, nullptr, mode, 101, 0, nullptr, 'n', FALSE);
            if (list == nullptr) {
                ++failures;
                return;
            }
            ObjectReference object{};
            for (listed = 0; api.get_next_object(list, &object, &directory);) ++listed;
            api.delete_object_list(list);
        };
        ordano::bench::compare(std::string("object list mode '") + mode + "' of " + std::to_string(objects) +
                                   " (capacity 101, by name)",
                               listing, "readdir and raw header reads", [&] { raw_listing(host); }, objects, 2.5);
        if (listed != std::min(objects, 101)) std::printf("listed %u objects\n", listed);
    }
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {1'000, 10'000, 50'000};
    FilingMachine m;
    KestfilApi api(m);
    std::vector<std::string> directories;
    std::vector<std::string> host_paths;
    for (int d = 0; d < kDirectories; ++d) {
        directories.push_back("C:\\BENCH" + std::to_string(d));
        m.make_directory(directories.back());
        for (int i = 0; i < kPerDirectory; ++i) {
            host_paths.push_back((m.host(directories.back()) / ("H" + std::to_string(i) + ".HDR")).string());
            write_host_file(host_paths.back(), header_text(i));
        }
    }
    std::printf("header size: %zu bytes\n", header_text(5000).size());

    int failures = 0;
    auto filing = [&] {
        char name[25], type_id[15], contents[13];
        INT doc_type = 0, icon = 0;
        api.create_keyword_list(0);
        api.read_string("obj_name", "", name, 24);
        api.read_string("type_id", "", type_id, 14);
        api.read_string("contents", "", contents, 12);
        api.read_int("doc_type", -3, &doc_type);
        api.read_int("icon_id", 0, &icon);
        for (const std::string& directory : directories) {
            for (int i = 0; i < kPerDirectory; ++i) {
                std::string header = "H" + std::to_string(i) + ".HDR";
                ObjectReference ref = dos_reference(directory, header);
                if (!api.read_header(&ref)) ++failures;
            }
        }
        api.forget_keyword_list();
    };
    auto posix = [&] {
        for (const std::string& path : host_paths) ordano::bench::read_whole(path.c_str());
    };
    ordano::bench::compare("read 10,000 headers (5 entries)", filing, "POSIX reads of the whole files", posix,
                           kDirectories * kPerDirectory, 2.5);

    auto rewrite = [&] {
        for (int i = 0; i < kRewrites; ++i) {
            api.create_keyword_list(0);
            api.write_current_date("accessed_date");
            api.write_string("accessed_uid_name", "bert");
            ObjectReference ref = dos_reference(directories[0], header_name(i));
            if (!api.write_header(&ref, nullptr)) ++failures;
            api.forget_keyword_list();
        }
    };
    // What a safe rewrite of a file cannot do without: a new copy written
    // and renamed over the old one.
    const std::string text = header_text(0);
    auto replace = [&] {
        for (int i = 0; i < kRewrites; ++i)
            if (!ordano::bench::replace_whole(host_paths[static_cast<std::size_t>(i)], text)) ++failures;
    };
    ordano::bench::compare("rewrite 1,000 headers in place", rewrite, "POSIX write of a copy + rename", replace,
                           kRewrites);

    // Headers the layer wrote carry a status change after their content, so
    // their attribute record must be asked for: once, while they stay as they are.
    rewrite();
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    auto read_rewritten = [&] {
        api.create_keyword_list(0);
        char name[25];
        api.read_string("obj_name", "", name, 24);
        for (int i = 0; i < kRewrites; ++i) {
            ObjectReference ref = dos_reference(directories[0], header_name(i));
            if (!api.read_header(&ref)) ++failures;
        }
        api.forget_keyword_list();
    };
    ordano::bench::compare(
        "read 1,000 headers the layer wrote", read_rewritten, "POSIX reads of the whole files",
        [&] {
            for (int i = 0; i < kRewrites; ++i) ordano::bench::read_whole(host_paths[static_cast<std::size_t>(i)].c_str());
        },
        kRewrites, 2.5);
    for (int objects : sizes) failures += list_figures(m, api, objects);
    if (failures != 0) std::printf("FAILED calls: %d\n", failures);
    return failures == 0 ? 0 : 1;
}
