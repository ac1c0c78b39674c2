// Figures for the system tables: STGET lookups by type key in a user's
// editors list of 200 editors, as the desktop and the search program make
// them for every document they show.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "config/system/system_functions.h"
#include "tests/support/system_machine.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/windows.h"

namespace {

using Clock = std::chrono::steady_clock;
using ordano::config::EditorRecord;

// Times STGET over one fixed list of random type keys against a DOC file written for the user anna
// on a simulated machine. main sets up the profile and the file, loads KESTCONF.DLL, takes its
// functions by ordinal, then makes three passes over the same list. The order of the passes
// matters: the second measures the cache that the first has filled, and the third drops it before
// each lookup.
constexpr int kEditors = 200;
constexpr int kLookups = 10000;

// Entry i gets the number 48 + i, so the 200 editors run from 48 to 247. The backslash before the
// first line break joins both lines into one entry. substr keeps the extension within three
// characters: editor 123 gets T12, as do 12 and 120.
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

// The cast takes the caller's word for the signature, so an ordinal must be paired with the type
// of the function exported under it.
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
    // A 16-bit LoadLibrary reports failure as a value below 32, which is the error code printed
    // here.
    if (library < 32) {
        std::fprintf(stderr, "cannot load KESTCONF.DLL (%d)\n", library);
        return 1;
    }
    auto set_user = procedure<decltype(&ordano::config::STSETCURRENTUSER)>(library, 95);
    auto empty = procedure<decltype(&ordano::config::STEMPTY)>(library, 91);
    auto get = procedure<decltype(&ordano::config::STGET)>(library, 92);
    set_user("anna");

    // A constant seed gives the same sequence on every run, so figures from different builds can
    // be compared.
    std::mt19937 random(1994);
    std::vector<int> order(kLookups);
    for (int& editor : order) editor = static_cast<int>(random() % kEditors);

    auto run = [&](const char* what, bool drop_cache_each_time) {
        int found = 0;
        auto start = Clock::now();
        for (int editor : order) {
            // This runs inside the timed stretch, so the third figure includes the cost of setting
            // the user as well as the reread.
            if (drop_cache_each_time) set_user("anna");
            EditorRecord key;
            empty(ordano::config::kListEditors, &key);
            std::string type_id = "TYPE" + std::to_string(editor);
            std::strncpy(key.id.type_id, type_id.c_str(), sizeof key.id.type_id - 1);
            // Every key drawn exists in the file, so the count printed should equal kLookups; a
            // lower one means the timing covers failed lookups.
            found += get(&key) ? 1 : 0;
        }
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("%-44s %6d lookups  %8.1f ms  %7.2f us/lookup  (%d found)\n", what, kLookups, seconds * 1e3,
                    seconds * 1e6 / kLookups, found);
    };
    std::printf("STGET by type key, %d editors in the user's DOC\n", kEditors);
    run("first pass (each editor read from the file once)", false);
    run("second pass (every editor in the cache)", false);
    run("user set again (cache dropped) before each", true);
    FreeLibrary(library);
    return 0;
}
