/*
 * Turns the names a user types or passes into full upper-case DOS paths and takes such paths apart
 * again. full_dos_path asks the C runtime for a current directory, converts it from OEM to ANSI
 * and hands it to join_dos_path, which decides how much of it the name keeps; fold then builds the
 * result. The helpers work on the text alone, so a path returned here need not exist.
 */
#include "outside/accessories/notepad/dos_path.h"

#include <vector>

#include "winsys/dos/crt/crt_io.h"
#include "winsys/base/charset/code_pages.h"

namespace ordano::outside::notepad {

namespace {

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(winsys::charset::ansi_upper(static_cast<std::uint8_t>(c)));
    return out;
}

// "X:\" plus the parts of `rest` ('\'-separated), "." and ".." folded.
std::string fold(char drive, std::string_view rest) {
    // The parts are views into `rest`, copied only when `out` is built. Empty parts are dropped,
    // so doubled or trailing '\' vanish: drive 'c' with "\DOCS\\..\a.txt" gives "C:\A.TXT".
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at <= rest.size()) {
        std::size_t end = rest.find('\\', at);
        if (end == std::string_view::npos) end = rest.size();
        const std::string_view part = rest.substr(at, end - at);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string out{drive, ':', '\\'};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += '\\';
        out += parts[i];
    }
    return upper(out);
}

} // namespace

std::string join_dos_path(std::string_view directory, std::string_view name) {
    std::string cleaned(name);
    for (char& c : cleaned)
        if (c == '/') c = '\\';
    std::string_view n = cleaned;
    const char drive = directory.empty() ? 'C' : directory[0];
    if (n.size() >= 2 && n[1] == ':') {
        const char named = n[0];
        n.remove_prefix(2);
        // Another drive's current directory is not known here: its root.
        if (!n.empty() && n[0] == '\\') return fold(named, n);
        if (upper(std::string_view(&named, 1)) != upper(std::string_view(&drive, 1))) return fold(named, n);
    }
    if (!n.empty() && n[0] == '\\') return fold(drive, n);
    // Skips the "X:\" of `directory`: "C:\DOCS" leaves "DOCS", and a root or an empty directory
    // leaves nothing.
    const std::string_view base = directory.size() > 3 ? directory.substr(3) : std::string_view{};
    return fold(drive, std::string(base) + "\\" + std::string(n));
}

std::string full_dos_path(std::string_view name) {
    char buffer[160];
    int drive = 0;
    // _getdcwd counts drives from 1 for A, with 0 for the current one, so "D:X" asks for drive 4
    // and is joined to D's own directory.
    if (name.size() >= 2 && name[1] == ':')
        drive = winsys::charset::ansi_upper(static_cast<std::uint8_t>(name[0])) - 'A' + 1;
    if (winsys::crt::_getdcwd(drive, buffer, sizeof buffer) == nullptr) return join_dos_path({}, name);
    return join_dos_path(to_ansi(buffer), name);
}

std::string file_part(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\:");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string directory_part(std::string_view path) {
    const std::size_t cut = path.find_last_of('\\');
    if (cut == std::string_view::npos) return {};
    // A root keeps its '\', since "C:" alone would mean the current directory of C.
    if (cut == 2 && path.size() > 1 && path[1] == ':') return std::string(path.substr(0, 3));
    return std::string(path.substr(0, cut));
}

bool has_wildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

std::string with_default_extension(std::string_view name) {
    const std::string part = file_part(name);
    // Only the last part is searched, so "A.B\NOTE" gets ".TXT", while "NOTE." already has its dot
    // and stays.
    if (part.empty() || part.find('.') != std::string::npos) return std::string(name);
    return std::string(name) + ".TXT";
}

std::string to_oem(std::string_view ansi) {
    std::string out(ansi);
    for (char& c : out) c = static_cast<char>(winsys::charset::ansi_to_oem(static_cast<std::uint8_t>(c)));
    return out;
}

std::string to_ansi(std::string_view oem) {
    std::string out(oem);
    for (char& c : out) c = static_cast<char>(winsys::charset::oem_to_ansi(static_cast<std::uint8_t>(c)));
    return out;
}

} // namespace ordano::outside::notepad
