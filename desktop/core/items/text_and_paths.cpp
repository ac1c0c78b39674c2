#include "desktop/core/items/text_and_paths.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "desktop/core/message_routine.h"
#include "shared/field_copy.h"
#include "winsys/dos/crt/crt_dos.h"

namespace ordano::desktop {

namespace {

constexpr WORD kMsgIncorrectPath = 402;
constexpr WORD kMsgPathNotFound = 326;
constexpr unsigned kAttributeDirectory = 0x10;

bool is_drive_root(const std::string& p) { return p.size() == 3 && p[1] == ':' && p[2] == '\\'; }

// Whether a DOS path exists (a directory when asked), the path in OEM upper case.
bool exists(const std::string& path, bool directory) {
    unsigned attributes = 0;
    if (winsys::crt::_dos_getfileattr(path.c_str(), &attributes) != 0) return false;
    return !directory || (attributes & kAttributeDirectory) != 0;
}

bool drive_answers(char letter) {
    winsys::crt::diskfree_t space{};
    return winsys::crt::_dos_getdiskfree(static_cast<unsigned>(letter - 'A' + 1), &space) == 0;
}

bool checked(const DesktopState& s, std::string& dos, bool directory) {
    if (dos.size() < 3 || dos[0] < 'A' || dos[0] > 'Z' || dos[1] != ':' || dos[2] != '\\') return false;
    if (is_drive_root(dos) && !s.os2_mode) {
        return GetDriveType(dos[0] - 'A') == DRIVE_REMOVABLE || drive_answers(dos[0]);
    }
    if (dos.size() > 3 && dos.back() == '\\') dos.pop_back();
    return exists(dos, directory);
}

} // namespace

void trim(std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string trimmed(std::string text) {
    trim(text);
    return text;
}

void trim(char* text) {
    std::string t = text;
    trim(t);
    std::memmove(text, t.c_str(), t.size() + 1);
}

bool dos_path_exists(const std::string& path, bool directory) {
    std::vector<char> dos(path.begin(), path.end());
    dos.push_back('\0');
    AnsiUpper(dos.data());
    AnsiToOem(dos.data(), dos.data());
    return exists(dos.data(), directory);
}

bool check_path(DesktopState& s, char* path, int size, bool directory) {
    std::string dos = path;
    std::vector<char> buffer(dos.begin(), dos.end());
    buffer.push_back('\0');
    AnsiUpper(buffer.data());
    AnsiToOem(buffer.data(), buffer.data());
    dos = buffer.data();
    const bool well_formed = dos.size() >= 3 && dos[0] >= 'A' && dos[0] <= 'Z' && dos[1] == ':' && dos[2] == '\\';
    const bool ok = well_formed && checked(s, dos, directory);
    if (!ok) s.last_error = well_formed ? kMsgPathNotFound : kMsgIncorrectPath;
    // Back to the Windows set, in lower case.
    buffer.assign(dos.begin(), dos.end());
    buffer.push_back('\0');
    OemToAnsi(buffer.data(), buffer.data());
    AnsiLower(buffer.data());
    copy_out(path, buffer.data(), static_cast<std::size_t>(size));
    return ok;
}

} // namespace ordano::desktop
