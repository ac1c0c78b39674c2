// Figures for the system tables: STGET lookups by type key in a user's
// editors list of 200 editors, as the desktop and the search program make
// them for every document they show; beside the same lookups in a plain hash
// map, and (the cache dropped before each) a plain read of the user's DOC.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/system/system_functions.h"
#include "tests/bench/support/bench_timing.h"
#include "tests/bench/support/host_baselines.h"
#include "tests/support/system_machine.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/windows.h"

namespace {

using ordano::config::EditorRecord;

constexpr int kEditors = 200;
constexpr int kLookups = 10000;

std::string editors_file() {
    std::string file;
    for (int i = 0; i < kEditors; ++i) {
        std::string n = std::to_string(i);
        file += std::to_string(48 + i) + ":name=Editor " + n + ":id=TYPE" + n + ":docstruct=f:icon=41:" +
                "extension=T" + n.substr(0, 2) + ",120,DOC,121:pos=i:appl_type=W:format=ASCII:\\\r\n" +
                ":edit=\"C:\\EDITORS\\ED" + n + ".EXE %f\":print=\"C:\\EDITORS\\ED" + n + ".EXE /p %f\":\r\n";
    }
    return file;
}

template <typename F>
F procedure(HINSTANCE library, int ordinal) {
    return reinterpret_cast<F>(GetProcAddress(library, MAKEINTRESOURCE(ordinal)));
}

} // namespace

int main() {
    ordano::testing::SystemMachine machine;
    winsys::crt::mkdir("C:\\USERS");
    winsys::crt::mkdir("C:\\USERS\\ANNA");
    WriteProfileString("ORDANO", "anna", "C:\\USERS\\ANNA");
    ordano::testing::write_host_file(machine.host("C:\\USERS\\ANNA") / "DOC", editors_file());

    HINSTANCE library = LoadLibrary("C:\\ORDANO\\KESTCONF.DLL");
    if (library < 32) {
        std::fprintf(stderr, "cannot load KESTCONF.DLL (%d)\n", library);
        return 1;
    }
    auto set_user = procedure<decltype(&ordano::config::STSETCURRENTUSER)>(library, 95);
    auto empty = procedure<decltype(&ordano::config::STEMPTY)>(library, 91);
    auto get = procedure<decltype(&ordano::config::STGET)>(library, 92);
    set_user("anna");

    std::mt19937 random(1994);
    std::vector<int> order(kLookups);
    for (int& editor : order) editor = static_cast<int>(random() % kEditors);

    int found = 0;
    auto lookups = [&](bool drop_cache_each_time) {
        found = 0;
        for (int editor : order) {
            if (drop_cache_each_time) set_user("anna");
            EditorRecord key;
            empty(ordano::config::kListEditors, &key);
            std::string type_id = "TYPE" + std::to_string(editor);
            std::strncpy(key.id.type_id, type_id.c_str(), sizeof key.id.type_id - 1);
            found += get(&key) ? 1 : 0;
        }
    };
    std::unordered_map<std::string, int> plain;
    for (int i = 0; i < kEditors; ++i) plain.emplace("TYPE" + std::to_string(i), i);
    auto plain_lookups = [&] {
        int hits = 0;
        for (int editor : order) hits += plain.count("TYPE" + std::to_string(editor)) != 0 ? 1 : 0;
        if (hits != kLookups) std::abort();
    };
    const std::string doc = machine.host("C:\\USERS\\ANNA").string() + "/DOC";
    auto plain_reads = [&] {
        for (int i = 0; i < kLookups; ++i) ordano::bench::read_whole(doc.c_str());
    };
    std::printf("STGET by type key, %d editors in the user's DOC, %d lookups\n", kEditors, kLookups);
    ordano::bench::compare(
        "first pass (each editor read from the file once)",
        [&] {
            set_user("anna");
            lookups(false);
        },
        "hash map lookups", plain_lookups, kLookups);
    ordano::bench::compare("second pass (every editor in the cache)", [&] { lookups(false); }, "hash map lookups",
                           plain_lookups, kLookups);
    ordano::bench::compare("user set again (cache dropped) before each", [&] { lookups(true); },
                           "POSIX read of the DOC file each time", plain_reads, kLookups);
    if (found != kLookups) std::printf("found %d of %d\n", found, kLookups);
    FreeLibrary(library);
    return 0;
}
