// Figures for header files: reading 10,000 headers of about 400 bytes with a
// five-entry keyword list, beside reading the same files whole with plain
// POSIX calls in the same run (goal: within 3x); rewriting 1,000 headers;
// object lists (capacity 101, by name) of a directory of 10,000 objects
// beside readdir and a raw read of the same headers (goal: within 3x).
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/filing/kestfil_api.h"
#include "tests/filing/store_fixture.h"

namespace {

using namespace ordano;
using namespace ordano::testing;

// Ten directories of 1,000 headers give the 10,000 files that the printed text names as a fixed
// number.
constexpr int kDirectories = 10;
constexpr int kPerDirectory = 1'000;
// Must not exceed kPerDirectory, because the rewrites go through H0.HDR, H1.HDR and so on in the
// first directory alone.
constexpr int kRewrites = 1'000;
constexpr int kRounds = 3;
constexpr int kListed = 10'000;

template <typename F>
double best_ms(F run) {
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}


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
    char buffer[512];
    DIR* dir = opendir(directory.c_str());
    for (dirent* entry = readdir(dir); entry != nullptr; entry = readdir(dir)) {
        std::string name = entry->d_name;
        // The length test comes first because size() - 4 would wrap round for a shorter name such
        // as the dot entries. The .TXT files are skipped, since a listing needs only the headers.
        if (name.size() < 4 || name.substr(name.size() - 4) != ".HDR") continue;
        int fd = open((directory / name).c_str(), O_RDONLY);
        // Reads in pieces of 512 bytes until the end of the file or an error, both of which give a
        // value that is not positive.
        for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) bytes += static_cast<std::size_t>(got);
        close(fd);
    }
    closedir(dir);
    return bytes;
}

// Object lists of one directory of 10,000 documents, in each list mode.
int list_figures(FilingMachine& m, KestfilApi& api) {
    m.make_directory("C:\\LISTED");
    // Written beside the layer, spelt as it spells names: setting up is not
    // what is measured.
    const std::filesystem::path host = m.host("C:\\LISTED");
    // Each object is a header and a contents file, so the directory holds 20,000 files for 10,000
    // objects.
    for (int i = 0; i < kListed; ++i) {
        std::string name = "D" + std::to_string(i);
        write_host_file(host / (name + ".HDR"), document_header("Document " + std::to_string(i), name + ".TXT"));
        write_host_file(host / (name + ".TXT"), "x");
    }
    int failures = 0;
    // Measured once and used as the baseline for all three modes, as the raw work does not depend
    // on the mode.
    double raw = best_ms([&] { raw_listing(host); });
    for (char mode : {'d', 'a', 'c'}) {
        ObjectReference directory = dos_reference("C:\\LISTED");
        WORD listed = 0;
        double listing = best_ms([&] {
            // The list has room for 101 objects, far fewer than the directory holds, so the loop
            // below runs well past one filling. Creation, the full walk and deletion all count
            // towards the time.
            LPOBJECTLIST list = api.create_object_list(&directory, nullptr, mode, 101, 0, nullptr, 'n', FALSE);
            // A null list counts as a failure, and the total makes the program return 1.
            if (list == nullptr) {
                ++failures;
                return;
            }
            ObjectReference object{};
            // Counts the objects until the library has no more to give. The count restarts in
            // every round, so the printed value is that of the last one.
            for (listed = 0; api.get_next_object(list, &object, &directory);) ++listed;
            api.delete_object_list(list);
        });
        std::printf("object list mode '%c' of %d objects (capacity 101, by name, %u listed)   filing %8.2f ms   "
                    "readdir and raw header reads %8.2f ms   ratio %.2fx (goal 3x)\n",
                    mode, kListed, listed, listing, raw, listing / raw);
    }
    return failures;
}

} // namespace

int main() {
    FilingMachine m;
    KestfilApi api(m);
    std::vector<std::string> directories;
    std::vector<std::string> host_paths;
    for (int d = 0; d < kDirectories; ++d) {
        directories.push_back("C:\\BENCH" + std::to_string(d));
        m.make_directory(directories.back());
        for (int i = 0; i < kPerDirectory; ++i) {
            // Each header is known by two names: the library gets the DOS directory and file name,
            // the POSIX loop this host path. Both must lead to the same file for the ratio to mean
            // anything.
            host_paths.push_back((m.host(directories.back()) / ("H" + std::to_string(i) + ".HDR")).string());
            write_host_file(host_paths.back(), header_text(i));
        }
    }
    std::printf("header size: %zu bytes\n", header_text(5000).size());

    int failures = 0;
    double filing = best_ms([&] {
        // Each buffer is one byte longer than the length passed below, which leaves room for the
        // terminator: 24 characters in 25 bytes. The sizes match the fields of ObjectReference.
        char name[25], type_id[15], contents[13];
        INT doc_type = 0, icon = 0;
        // One keyword list serves all 10,000 headers of a round. The read calls name the wanted
        // entries with their defaults and target variables before any header is opened, and every
        // read_header then works from that list. The variables must therefore outlive the loop.
        api.create_keyword_list(0);
        api.read_string("obj_name", "", name, 24);
        api.read_string("type_id", "", type_id, 14);
        api.read_string("contents", "", contents, 12);
        // The default -3 is kDocTypeNotSet, so an absent entry cannot be taken for a real type.
        api.read_int("doc_type", -3, &doc_type);
        api.read_int("icon_id", 0, &icon);
        for (const std::string& directory : directories) {
            for (int i = 0; i < kPerDirectory; ++i) {
                std::string header = "H" + std::to_string(i) + ".HDR";
                ObjectReference ref = dos_reference(directory, header);
                if (!api.read_header(&ref)) ++failures;
            }
        }
        // Ends the list that this round created, so the next round can begin with a new one.
        api.forget_keyword_list();
    });
    double posix = best_ms([&] {
        char buffer[4096];
        for (const std::string& path : host_paths) {
            int fd = ::open(path.c_str(), O_RDONLY);
            // A header of about 400 bytes fits the 4096-byte buffer, so a file normally takes two
            // reads, the second of which returns 0 and ends the loop.
            while (::read(fd, buffer, sizeof buffer) > 0) {
            }
            ::close(fd);
        }
    });
    std::printf("read 10,000 headers (5 entries)   filing %8.2f ms   posix whole files %8.2f ms   ratio %.2fx (goal 3x)\n",
                filing, posix, filing / posix);

    double rewrite = best_ms([&] {
        for (int i = 0; i < kRewrites; ++i) {
            // Unlike the reading test, each header gets its own list with just the two accessed
            // entries, so creating and forgetting the list is part of the cost per header.
            api.create_keyword_list(0);
            api.write_current_date("accessed_date");
            api.write_string("accessed_uid_name", "bert");
            ObjectReference ref = dos_reference(directories[0], "H" + std::to_string(i) + ".HDR");
            if (!api.write_header(&ref, nullptr)) ++failures;
            api.forget_keyword_list();
        }
    });
    // Milliseconds times 1000, divided by the number of headers: 250 ms for 1,000 headers is 250
    // us each.
    std::printf("rewrite 1,000 headers in place    %8.2f ms   (%.1f us per header)\n", rewrite,
                rewrite * 1000.0 / kRewrites);
    failures += list_figures(m, api);
    if (failures != 0) std::printf("FAILED calls: %d\n", failures);
    // Failures from reading, rewriting and listing are added up, and a single one makes the exit
    // code 1. Missing a goal ratio does not.
    return failures == 0 ? 0 : 1;
}
