// Figures for header files: reading 10,000 headers of about 400 bytes with a
// five-entry keyword list, beside reading the same files whole with plain
// POSIX calls in the same run (goal: within 3x); rewriting 1,000 headers.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/filing/kestfil_api.h"

namespace {

using namespace ordano;
using namespace ordano::testing;

constexpr int kDirectories = 10;
constexpr int kPerDirectory = 1'000;
constexpr int kRewrites = 1'000;
constexpr int kRounds = 3;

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

std::string record(const std::string& key, const std::string& value) { return key + "=" + value + ":\r\n"; }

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
            std::string dos = directories.back() + "\\H" + std::to_string(i) + ".HDR";
            m.put(dos, header_text(i));
            host_paths.push_back(m.host(dos).string());
        }
    }
    std::printf("header size: %zu bytes\n", header_text(5000).size());

    int failures = 0;
    double filing = best_ms([&] {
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
    });
    double posix = best_ms([&] {
        char buffer[4096];
        for (const std::string& path : host_paths) {
            int fd = ::open(path.c_str(), O_RDONLY);
            while (::read(fd, buffer, sizeof buffer) > 0) {
            }
            ::close(fd);
        }
    });
    std::printf("read 10,000 headers (5 entries)   filing %8.2f ms   posix whole files %8.2f ms   ratio %.2fx (goal 3x)\n",
                filing, posix, filing / posix);

    double rewrite = best_ms([&] {
        for (int i = 0; i < kRewrites; ++i) {
            api.create_keyword_list(0);
            api.write_current_date("accessed_date");
            api.write_string("accessed_uid_name", "bert");
            ObjectReference ref = dos_reference(directories[0], "H" + std::to_string(i) + ".HDR");
            if (!api.write_header(&ref, nullptr)) ++failures;
            api.forget_keyword_list();
        }
    });
    std::printf("rewrite 1,000 headers in place    %8.2f ms   (%.1f us per header)\n", rewrite,
                rewrite * 1000.0 / kRewrites);
    if (failures != 0) std::printf("FAILED calls: %d\n", failures);
    return failures == 0 ? 0 : 1;
}
