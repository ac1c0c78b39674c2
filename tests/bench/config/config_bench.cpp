// Figures for the configuration library on a configuration of 500 entries
// per table: SFINITIALISE plus the first use of every table (open and read
// each entry) beside a plain read of the file, and a save of it all beside a
// plain write of a copy renamed over the file.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/kestconf_exports.h"
#include "tests/bench/support/bench_timing.h"
#include "tests/bench/support/host_baselines.h"
#include "tests/support/system_machine.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/windows.h"

namespace {

using namespace ordano::config;

constexpr int kEntries = 500;

// Takes the call's type from the function named as template argument and its address from the
// loaded library by ordinal. The cast checks nothing, so each ordinal must belong to the function
// named beside it. An ordinal that is not exported aborts the run.
template <auto Function>
auto fn(HINSTANCE instance, int ordinal) {
    FARPROC procedure = GetProcAddress(instance, MAKEINTRESOURCE(ordinal));
    if (!procedure) std::abort();
    return reinterpret_cast<decltype(Function)>(procedure);
}

std::string configuration() {
    std::string text = "[GENERAL]\r\ndiskspace=1\r\n";
    for (int i = 1; i <= kEntries; ++i) {
        std::string n = std::to_string(i);
        // An archive takes two lines, its path and its name, joined by the number: archive7 and
        // archive7_name.
        text += "archive" + n + "=\"N:\\ARCHIVES\\A" + n + "\"\r\narchive" + n + "_name=Archive " + n + "\r\n";
    }
    text += "[TOOLS]\r\nrunentry=y\r\n";
    for (int i = 1; i <= kEntries; ++i)
        text += "command=\"C:\\TOOLS\\T" + std::to_string(i) + ".EXE /x\":description=Tool " + std::to_string(i) +
                ":appl_type=W\r\n";
    text += "[COMPARTMENTS]\r\n";
    for (int level = 1; level <= 6; ++level)
        text += "level=" + std::to_string(level) + ":description=Level " + std::to_string(level) + ":iconid=1\r\n";
    text += "[SERVERS]\r\n";
    for (int i = 1; i <= kEntries; ++i)
        text += "name=Service " + std::to_string(i) + ":command=\"C:\\SERVICES\\S" + std::to_string(i) +
                ".EXE\":needsconnection=n:needscmdfile=y:iconid=40:appl_type=W\r\n";
    return text;
}

// Walks each table in the order open, first entry, next entry until the library returns FALSE. The
// values land in shared scratch variables and are dropped; only the count of entries is returned.
// Each call looks its ordinal up again, so the lookups are part of the measured time.
int use_every_table(HINSTANCE lib) {
    std::array<char, 256> a{}, b{}, c{};
    INT i1 = 0, i2 = 0, i3 = 0;
    char type = 0;
    ordano::TypeKey key{};
    int seen = 0;
    fn<&SFGNGETINFO>(lib, 39)(&i1, &i2, &i3, nullptr, nullptr, a.data(), &i1, &i2);
    fn<&SFAROPENTABLE>(lib, 115)();
    // The comma in the step counts an entry after it has been read and the next one fetched. An
    // empty table adds nothing.
    for (BOOL more = fn<&SFARFIRSTENTRY>(lib, 117)(); more; more = fn<&SFARNEXTENTRY>(lib, 118)(), ++seen)
        fn<&SFARGETENTRY>(lib, 119)(a.data(), b.data(), &i1);
    fn<&SFDVOPENTABLE>(lib, 51)();
    for (BOOL more = fn<&SFDVFIRSTENTRY>(lib, 53)(); more; more = fn<&SFDVNEXTENTRY>(lib, 54)(), ++seen)
        fn<&SFDVGETENTRY>(lib, 55)(&key, a.data(), &i1);
    fn<&SFSVOPENTABLE>(lib, 80)();
    for (BOOL more = fn<&SFSVFIRSTENTRY>(lib, 84)(); more; more = fn<&SFSVNEXTENTRY>(lib, 85)(), ++seen)
        fn<&SFSVGETENTRY>(lib, 82)(a.data(), nullptr, c.data(), &i1, &i2, &i3, &type);
    fn<&SFTLOPENTABLE>(lib, 8)();
    for (BOOL more = fn<&SFTLFIRSTENTRY>(lib, 10)(); more; more = fn<&SFTLNEXTENTRY>(lib, 11)(), ++seen)
        fn<&SFTLGETENTRY>(lib, 12)(a.data(), nullptr, c.data(), &type);
    return seen;
}

} // namespace

int main() {
    ordano::testing::SystemMachine machine;
    winsys::crt::mkdir("C:\\USERS");
    winsys::crt::mkdir("C:\\USERS\\BOB");
    winsys::crt::mkdir("C:\\USERS\\BOB\\DESKTOP");
    winsys::crt::mkdir("C:\\USERS\\BOB\\WASTE");
    WriteProfileString("ORDANO", "bob", "C:\\USERS\\BOB");
    const std::string text = configuration();
    const std::string file = machine.host("C:\\USERS\\BOB\\ORDANO.INI").string();
    ordano::testing::write_host_file(file, text);
    HINSTANCE lib = LoadLibrary("C:\\ORDANO\\KESTCONF.DLL");
    if (lib < 32) return 1;

    std::printf("configuration file: %zu bytes, %d entries per table\n", text.size(), kEntries);
    int seen = 0;
    ordano::bench::compare(
        "SFINITIALISE + first use of every table",
        [&] {
            if (!fn<&SFINITIALISE>(lib, 36)("bob")) std::abort();
            seen = use_every_table(lib);
        },
        "POSIX read of the file", [&] { ordano::bench::read_whole(file.c_str()); });
    if (seen != 3 * kEntries + 6) {
        std::fprintf(stderr, "read %d entries, expected %d\n", seen, 3 * kEntries + 6);
        return 1;
    }
    const std::string saved = ordano::testing::read_host_file(file);
    ordano::bench::compare(
        "SFWRITEKESTRANDINI of it all",
        [&] {
            if (!fn<&SFWRITEKESTRANDINI>(lib, 35)()) std::abort();
        },
        "POSIX write of a copy + rename", [&] { ordano::bench::replace_whole(file, saved); });
    return 0;
}
