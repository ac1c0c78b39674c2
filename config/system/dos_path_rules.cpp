/*
 * Offers two separate steps for a path. is_well_formed_dos_path judges the ANSI text alone and
 * never touches a disk. clean_dos_path takes an OEM path, looks up its components on the drive one
 * after another and rebuilds the path from the names found, so it succeeds only for a path that
 * exists. It changes the current drive while it works and switches back on return.
 */
#include "config/system/dos_path_rules.h"

#include "winsys/dos/crt/crt_dos.h"
#include "winsys/windows.h"

namespace ordano::config {

namespace {

constexpr std::size_t kMaxPath = 66;
constexpr std::size_t kMaxComponent = 12;
constexpr int kPathNotFound = 3;
constexpr int kInvalidDrive = 15;

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool is_name_character(char c) {
    auto code = static_cast<unsigned char>(c);
    if (is_letter(c) || (c >= '0' && c <= '9')) return true;
    // These ranges are the accented letters of the Western ANSI code page; the gaps at 215 and 247
    // leave out the multiplication and division signs.
    if ((code >= 192 && code <= 214) || (code >= 216 && code <= 246) || code >= 248) return true;
    return std::string_view("#%()-_{}!@").find(c) != std::string_view::npos;
}

// The split is at the first dot: "README.TXT" and "A." pass, ".TXT" fails for its empty name, and
// "A.B.C" fails because the extension "B.C" holds a dot.
bool is_well_formed_component(std::string_view component) {
    std::size_t dot = component.find('.');
    std::string_view name = component.substr(0, dot);
    std::string_view extension = dot == std::string_view::npos ? std::string_view() : component.substr(dot + 1);
    if (name.empty() || name.size() > 8 || extension.size() > 3) return false;
    for (char c : name)
        if (!is_name_character(c)) return false;
    for (char c : extension)
        if (!is_name_character(c)) return false; // a second "." too
    return true;
}

bool has_drive(std::string_view path) { return path.size() >= 2 && is_letter(path[0]) && path[1] == ':'; }

} // namespace

bool is_well_formed_dos_path(std::string_view path, bool drive_required) {
    // "C:" or "C:FILE" does not enter this branch; without a required drive it still fails later,
    // since ":" is not a name character.
    if (path.size() > 2 && path[1] == ':' && path[2] == '\\') {
        if (!is_letter(path[0])) return false;
        path.remove_prefix(3);
    } else if (drive_required) {
        return false;
    }
    if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    // Nothing is left of a root such as "C:\", which is valid. An empty path also passes when no
    // drive is required.
    if (path.empty()) return true;
    for (std::size_t start = 0;;) {
        std::size_t end = path.find('\\', start);
        // Two backslashes in a row produce an empty component, which is refused here.
        if (!is_well_formed_component(path.substr(start, end == std::string_view::npos ? path.npos : end - start)))
            return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

int clean_dos_path(std::string& oem_path) {
    namespace crt = winsys::crt;
    if (!has_drive(oem_path)) return kInvalidDrive;
    if (oem_path.size() > kMaxPath) return kPathNotFound;

    // The drive is selected for the lookups so that a path relative to the
    // drive's current directory is found there.
    int previous_drive = crt::_getdrive();
    // Setting bit 0x20 lowers the letter, and drives count from 1: "C" gives 3.
    int drive = (oem_path[0] | 0x20) - 'a' + 1;
    if (crt::_chdrive(drive) != 0) return kInvalidDrive;
    // Restores the caller's drive on each return below, including the error returns.
    struct RestoreDrive {
        int drive;
        ~RestoreDrive() { crt::_chdrive(drive); }
    } restore{previous_drive};

    std::string_view rest = std::string_view(oem_path).substr(2);
    std::string rebuilt = oem_path.substr(0, 2);
    if (!rest.empty() && rest[0] == '\\') {
        rebuilt += '\\';
        rest.remove_prefix(1);
    }
    bool trailing_backslash = !rest.empty() && rest.back() == '\\';
    if (trailing_backslash) rest.remove_suffix(1);
    // Empty for the first component, because a root backslash is already in `rebuilt` and a
    // drive-relative path such as "C:FILE" must not gain one.
    std::string_view separator;
    while (!rest.empty()) {
        std::size_t end = rest.find('\\');
        std::string_view component = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // A pattern would be replaced by whatever it matches first.
        if (component.empty() || component.size() > kMaxComponent ||
            component.find_first_of("*?") != std::string_view::npos)
            return kPathNotFound;
        std::string partial = rebuilt + std::string(separator) + std::string(component);
        crt::find_t found{};
        // The attributes let directories, hidden and system files match as well. The search path
        // consists of the names already found plus the next typed component.
        unsigned error = crt::_dos_findfirst(partial.c_str(), crt::a_subdir | crt::a_hidden | crt::a_system |
                                                                  crt::a_rdonly | crt::a_arch, &found);
        if (error != 0) return static_cast<int>(error);
        rebuilt += std::string(separator) + found.name;
        separator = "\\";
    }
    // The backslash returns only after a component, so "C:\\" comes out as a plain root with one
    // backslash.
    if (trailing_backslash && separator == "\\") rebuilt += '\\';
    // Checked again because the names found may differ in length from those typed.
    if (rebuilt.size() > kMaxPath) return kPathNotFound;

    // Lower-casing needs ANSI characters, hence the round trip. The caller's string is assigned
    // only afterwards, which keeps it intact on the failures above.
    OemToAnsiBuff(rebuilt.data(), rebuilt.data(), static_cast<UINT>(rebuilt.size()));
    AnsiLowerBuff(rebuilt.data(), static_cast<UINT>(rebuilt.size()));
    AnsiToOemBuff(rebuilt.data(), rebuilt.data(), static_cast<UINT>(rebuilt.size()));
    oem_path = rebuilt;
    return 0;
}

} // namespace ordano::config
