// The configuration file's readers on any bytes, through the library as its
// callers load it: log in, read the settings and every table, save. What a
// save writes must read back to the same tables, so a second save writes the
// same bytes again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/kestconf_exports.h"
#include "tests/support/system_machine.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/windows.h"

namespace {

using namespace ordano::config;

// Checks that saving is stable: the input becomes the user's configuration file, the library logs
// in, reads the tables and saves, and then does it all again on its own output. The first round
// may be refused, as the bytes are arbitrary; the second may not, and it must reproduce the first
// save byte for byte. One session with its loaded library serves all inputs, and only the
// configuration file is replaced.
constexpr const char* kConfig = "C:\\USERS\\BOB\\ORDANO.INI";

// The template argument supplies just the function's type, so calls are checked against the
// declaration, while the address comes from the ordinal alone. A wrong ordinal would compile, so
// the two must be kept in step.
template <auto Function>
auto fn(HINSTANCE instance, int ordinal) {
    FARPROC procedure = GetProcAddress(instance, MAKEINTRESOURCE(ordinal));
    if (!procedure) std::abort();
    return reinterpret_cast<decltype(Function)>(procedure);
}

struct Session {
    ordano::testing::SystemMachine machine;
    HINSTANCE library = 0;

    Session() {
        // Parents come first because mkdir creates one level at a time. The profile entry for bob
        // names the directory that holds kConfig.
        winsys::crt::mkdir("C:\\USERS");
        winsys::crt::mkdir("C:\\USERS\\BOB");
        winsys::crt::mkdir("C:\\USERS\\BOB\\DESKTOP");
        winsys::crt::mkdir("C:\\USERS\\BOB\\WASTE");
        WriteProfileString("ORDANO", "bob", "C:\\USERS\\BOB");
        library = LoadLibrary("C:\\ORDANO\\KESTCONF.DLL");
        if (library < 32) std::abort();
    }

    std::string config() { return ordano::testing::read_host_file(machine.host(kConfig)); }
};

// Walks every table through the exports, as the desktop's dialogs do.
void use_every_table(HINSTANCE lib) {
    // The tables share these buffers and the values are thrown away; the point is to make the
    // library read its entries.
    std::array<char, 256> a{}, b{}, c{};
    INT i1 = 0, i2 = 0, i3 = 0;
    char type = 0;
    ordano::TypeKey key{};
    fn<&SFGNGETINFO>(lib, 39)(&i1, &i2, &i3, nullptr, nullptr, a.data(), &i1, &i2);
    fn<&SFAROPENTABLE>(lib, 115)();
    // The first-entry call decides whether the body runs at all, so an empty table is skipped
    // without fetching an entry.
    for (BOOL more = fn<&SFARFIRSTENTRY>(lib, 117)(); more; more = fn<&SFARNEXTENTRY>(lib, 118)())
        fn<&SFARGETENTRY>(lib, 119)(a.data(), b.data(), &i1);
    fn<&SFDVOPENTABLE>(lib, 51)();
    for (BOOL more = fn<&SFDVFIRSTENTRY>(lib, 53)(); more; more = fn<&SFDVNEXTENTRY>(lib, 54)())
        fn<&SFDVGETENTRY>(lib, 55)(&key, a.data(), &i1);
    fn<&SFSVOPENTABLE>(lib, 80)();
    for (BOOL more = fn<&SFSVFIRSTENTRY>(lib, 84)(); more; more = fn<&SFSVNEXTENTRY>(lib, 85)())
        fn<&SFSVGETENTRY>(lib, 82)(a.data(), b.data(), c.data(), &i1, &i2, &i3, &type);
    fn<&SFTLOPENTABLE>(lib, 8)();
    for (BOOL more = fn<&SFTLFIRSTENTRY>(lib, 10)(); more; more = fn<&SFTLNEXTENTRY>(lib, 11)())
        fn<&SFTLGETENTRY>(lib, 12)(a.data(), b.data(), c.data(), &type);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session session;
    HINSTANCE lib = session.library;
    ordano::testing::write_host_file(session.machine.host(kConfig),
                                     std::string(reinterpret_cast<const char*>(data), size));
    // Arbitrary bytes may be refused here or at the save below; that ends the run without an
    // error.
    if (!fn<&SFINITIALISE>(lib, 36)("bob")) return 0;
    use_every_table(lib);
    if (!fn<&SFWRITEKESTRANDINI>(lib, 35)()) return 0;
    const std::string first = session.config();

    // From here on the file is the library's own output, so a refusal is a failure.
    if (!fn<&SFINITIALISE>(lib, 36)("bob")) std::abort();
    use_every_table(lib);
    if (!fn<&SFWRITEKESTRANDINI>(lib, 35)()) std::abort();
    // Compared with the first save, not with the input, which the library is free to write
    // differently.
    if (session.config() != first) std::abort();
    return 0;
}
