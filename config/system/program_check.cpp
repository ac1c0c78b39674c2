/*
 * Decides whether a command line starts a runnable program and returns a one-letter type or a
 * message id. The program part is checked for length and extension, given ".exe" if it has none,
 * and turned into upper-case OEM text before any file is looked for. A path with drive and root is
 * tested where it stands, while a bare name is looked up along PATH. Only once the file is found
 * is its header read to tell 'W' from 'D'; OS/2 mode skips that step.
 */
#include "config/system/program_check.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "config/system/command_line.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_handle.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/windows.h"

namespace ordano::config {

namespace crt = winsys::crt;

namespace {

constexpr WORD kProgramNotFound = 480;
constexpr WORD kNotRunnable = 488;
constexpr std::size_t kMaxProgramPath = 66;
// Eight characters, a dot and three of extension.
constexpr std::size_t kMaxBareName = 12;
constexpr std::size_t kMaxBaseName = 8;
constexpr std::size_t kHeaderBytes = 64;
// Just long enough to include the byte at 0x36 that program_file_type tests.
constexpr std::size_t kNewHeaderBytes = 0x37;

// False for a directory and for a path whose attributes cannot be read.
bool is_file(const std::string& oem_path) {
    unsigned attributes = 0;
    return crt::_dos_getfileattr(oem_path.c_str(), &attributes) == 0 && (attributes & crt::a_subdir) == 0;
}

// The environment is a run of NUL-terminated strings closed by an empty one, hence the step of
// length plus one. Without a PATH the result is empty and search_path tries no directory.
std::string path_variable() {
    for (const char* entry = GetDOSEnvironment(); *entry != '\0'; entry += std::strlen(entry) + 1)
        if (std::strncmp(entry, "PATH=", 5) == 0) return entry + 5;
    return {};
}

// The directories of a PATH value, in order (';' separated, blanks trimmed).
std::vector<std::string> path_directories(std::string_view path) {
    std::vector<std::string> out;
    while (!path.empty()) {
        const std::size_t cut = path.find(';');
        std::string_view part = path.substr(0, cut);
        const std::size_t first = part.find_first_not_of(" \t");
        // Blank parts, as in "C:\DOS;;D:\BIN", are dropped, so search_path can rely on each
        // directory having a last character.
        if (first != std::string_view::npos)
            out.emplace_back(part.substr(first, part.find_last_not_of(" \t") - first + 1));
        if (cut == std::string_view::npos) break;
        path.remove_prefix(cut + 1);
    }
    return out;
}

// The PATH directory that holds `name`, as "directory\NAME".
winsys::Result<std::string, WORD> search_path(const std::string& name) {
    for (std::string directory : path_directories(path_variable())) {
        AnsiUpperBuff(directory.data(), static_cast<UINT>(directory.size()));
        char last = directory.back();
        std::string candidate = directory + (last == '\\' || last == ':' ? "" : "\\") + name;
        if (!is_file(candidate)) continue;
        // The first directory holding the file decides: if the full path is too long the search
        // fails and does not go on to later directories.
        if (candidate.size() > kMaxProgramPath) return winsys::fail(kProgramNotFound);
        return candidate;
    }
    return winsys::fail(kProgramNotFound);
}

unsigned word_at(const std::uint8_t* bytes, std::size_t offset) {
    return static_cast<unsigned>(bytes[offset] | (bytes[offset + 1] << 8));
}

bool ends_with_exe(std::string_view path) {
    if (path.size() < 4) return false;
    std::string tail(path.substr(path.size() - 4));
    return lstrcmpi(tail.c_str(), ".EXE") == 0;
}

} // namespace

winsys::Result<char, WORD> program_file_type(const std::string& oem_path) {
    if (!ends_with_exe(oem_path)) return 'D';
    crt::Handle file(crt::sopen(oem_path.c_str(), crt::o_rdonly | crt::o_binary, crt::sh_denyno));
    if (!file.valid()) return winsys::fail(kProgramNotFound);
    std::array<std::uint8_t, kHeaderBytes> header{};
    int count = crt::read(file.get(), header.data(), static_cast<unsigned>(header.size()));
    if (count < 0) return winsys::fail(kProgramNotFound);
    if (count < 2 || header[0] != 'M' || header[1] != 'Z') return 'D'; // host programs and scripts too
    // The fields read below reach up to 0x3F, so an MZ file must supply all 64 bytes.
    if (static_cast<std::size_t>(count) < kHeaderBytes) return winsys::fail(kProgramNotFound);

    unsigned relocations = word_at(header.data(), 0x18);
    // A relocation table that starts below 0x40 and ends by 0x3E means 'D'. For example, a table
    // at 0x1C with 3 entries of 4 bytes ends at 0x28.
    if (relocations < 0x40 && relocations + 4ul * word_at(header.data(), 6) <= 0x3E) return 'D';

    // The new header's offset is the 32-bit value at 0x3C.
    long offset = static_cast<long>(word_at(header.data(), 0x3C) | (static_cast<unsigned long>(word_at(header.data(), 0x3E)) << 16));
    std::array<std::uint8_t, kNewHeaderBytes> new_header{};
    if (crt::lseek(file.get(), offset, 0) != offset ||
        crt::read(file.get(), new_header.data(), static_cast<unsigned>(new_header.size())) !=
            static_cast<int>(new_header.size()))
        return 'W';
    return new_header[0] == 'N' && new_header[1] == 'E' && new_header[0x36] == 2 ? 'W' : 'D';
}

winsys::Result<char, WORD> check_program(std::string_view command_line, bool os2_mode) {
    std::string program(command_program(command_line, os2_mode));
    // The whole program is taken: cut to fit, it could name another file.
    if (program.empty() || program.size() > kMaxProgramPath) return winsys::fail(kProgramNotFound);

    std::size_t last_separator = program.find_last_of("\\:");
    std::size_t last_start = last_separator == std::string::npos ? 0 : last_separator + 1;
    std::string_view last_component = std::string_view(program).substr(last_start);
    std::size_t dot = last_component.find('.');
    if (dot != std::string_view::npos) {
        // The position of the first dot is also the length of the base name, so "LONGNAME1.EXE"
        // fails with 9.
        if (dot > kMaxBaseName) return winsys::fail(kProgramNotFound);
        if (!is_runnable_extension(last_component.substr(dot + 1), os2_mode)) return winsys::fail(kNotRunnable);
    } else {
        if (last_component.size() > kMaxBaseName) return winsys::fail(kProgramNotFound);
        program += ".exe";
    }
    AnsiUpperBuff(program.data(), static_cast<UINT>(program.size()));
    AnsiToOemBuff(program.data(), program.data(), static_cast<UINT>(program.size()));

    bool absolute = program.size() > 2 && program[1] == ':' && program[2] == '\\';
    if (absolute) {
        // The length is tested again because adding ".exe" may have taken the path past 66
        // characters.
        if (program.size() > kMaxProgramPath || !is_file(program)) return winsys::fail(kProgramNotFound);
    } else {
        // What is left must be a bare name: "notepad" has become "NOTEPAD.EXE", 11 characters, and
        // goes to the PATH search, while "C:TOOL.EXE" or "BIN\TOOL.EXE" fails.
        if (program.size() > kMaxBareName || program.find_first_of("\\:") != std::string::npos)
            return winsys::fail(kProgramNotFound);
        auto found = search_path(program);
        if (!found) return winsys::fail(found.error());
        program = *found;
    }
    if (os2_mode) return 'P';
    return program_file_type(program);
}

} // namespace ordano::config
