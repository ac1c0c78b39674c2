// The command file reader on any bytes: every line is read through the
// library's export until the end, and every item the writer can put back
// into a line reads back the same.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/command_file/command_line_format.h"
#include "config/kestconf_exports.h"
#include "tests/support/system_machine.h"
#include "winsys/windows.h"

namespace {

using namespace ordano::config;

// Tests the command file code in two stages. The input is first cut into lines that go straight
// through the parser and the writer and back; then the same bytes are stored as a file and read
// through the export, item by item, until it reports the end. Machine and library are set up once
// and serve all inputs, so a run finishes its reading before the next one rewrites the file.
constexpr const char* kPath = "C:\\ITEMS.CMD";

struct Session {
    ordano::testing::SystemMachine machine;
    HINSTANCE library = LoadLibrary("C:\\ORDANO\\KESTCONF.DLL");
};

auto reader(HINSTANCE library) {
    FARPROC procedure = GetProcAddress(library, MAKEINTRESOURCE(76));
    if (!procedure) std::abort();
    return reinterpret_cast<decltype(&SFSVREADSELECTEDOBJECT)>(procedure);
}

// A line with fewer than the full number of fields, or an item the writer refuses, ends the check
// without complaint. The writer's CR LF is cut off before parsing again; the caller cuts at LF
// only, so the first parse may still see a CR.
void check_round_trip(std::string_view line) {
    ParsedCommandLine parsed = parse_command_line(line);
    if (parsed.fields < 1 || parsed.fields > kCommandFileFields) std::abort();
    if (parsed.fields < kCommandFileFields) return;
    auto written = format_command_line(parsed.item);
    if (!written) return;
    if (written->size() < 2 || written->substr(written->size() - 2) != "\r\n") std::abort();
    ParsedCommandLine again = parse_command_line(std::string_view(*written).substr(0, written->size() - 2));
    if (again.fields != kCommandFileFields || !(again.item == parsed.item)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session session;
    // LoadLibrary reports failure as a value below 32.
    if (session.library < 32) std::abort();
    std::string bytes(reinterpret_cast<const char*>(data), size);

    std::size_t start = 0;
    // The bound includes the size so that the empty piece after a last LF is parsed too: "a\n"
    // gives "a" and then "".
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        check_round_trip(std::string_view(bytes).substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }

    ordano::testing::write_host_file(session.machine.host(kPath), bytes);
    auto read = reader(session.library);
    if (!read(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kPath, FALSE)) std::abort();
    ordano::TypeKey key{};
    std::array<char, 25> name{}, extra{};
    std::array<char, 13> dos_name{};
    std::array<char, 67> directory{};
    LONG location = 0;
    auto last_error = reinterpret_cast<decltype(&SFGETERROR)>(
        GetProcAddress(session.library, MAKEINTRESOURCE(34)));
    // Each read takes at least one line, so the reads end within the file's lines.
    bool ended = false;
    // Input of n bytes has at most n + 1 lines, and the loop allows n + 2 reads, the extra one to
    // report the end. Two LFs make three lines and four reads.
    for (std::size_t reads = 0; reads <= size + 1 && !ended; ++reads) {
        BOOL got = read(&key, name.data(), dos_name.data(), directory.data(), &location, extra.data(),
                        nullptr, FALSE);
        // Checked after failed reads as well: the last byte of these buffers must still be zero
        // whatever the line held.
        if (key.type_id[sizeof key.type_id - 1] != '\0' || name.back() != '\0' ||
            directory.back() != '\0' || extra.back() != '\0' || dos_name.back() != '\0')
            std::abort();
        // Error 380 lets the loop go on with the next read; any other failure counts as the end.
        ended = !got && last_error() != 380;
    }
    if (!ended) std::abort();
    read(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, TRUE);
    return 0;
}
