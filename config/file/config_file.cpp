/*
 * Finds a user's configuration file and opens it for reading. The user's profile entry is checked
 * and put in upper case, converted to the OEM set, and completed with a file name that depends on
 * the mode and the kind of file. An error met on the way is passed up unchanged as a message id.
 * Nothing is cached, so each call looks the entry up again.
 */
#include "config/file/config_file.h"

#include <array>

#include "config/message_ids.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/windows.h"

namespace ordano::config {

namespace crt = winsys::crt;
using winsys::fail;

bool os2_mode() { return (GetWinFlags() & 0x8000) != 0; }

std::string profile_entry(std::string_view user, const char* fallback) {
    if (user.empty()) return fallback;
    // The view need not end in a NUL, which GetProfileString requires of its key, hence the copy.
    std::string key(user);
    std::array<char, kPathBuffer> value{};
    GetProfileString(kProfileSection, key.c_str(), fallback, value.data(), kPathBuffer);
    return value.data();
}

winsys::Result<std::string, WORD> user_directory(std::string_view user) {
    // The fallback doubles as the mark for a missing key, so an empty user name, a missing key and
    // an entry that reads NO_DIR end in the same error. An empty entry is told apart from them.
    std::string entry = profile_entry(user, "NO_DIR");
    if (entry.empty()) return fail(kMsgOutOfMemory);
    if (entry == "NO_DIR") return fail(kMsgNoDirectory);
    AnsiUpper(entry.data());
    return entry;
}

std::string dos_directory(std::string_view ansi_directory) {
    std::string directory(ansi_directory);
    // Upper case has to come first, since AnsiUpper expects the Windows set. The conversion can
    // run in place because it maps byte to byte.
    AnsiUpper(directory.data());
    AnsiToOem(directory.c_str(), directory.data());
    return directory;
}

winsys::Result<std::string, WORD> config_file_path(std::string_view user, ConfigFileKind kind) {
    auto directory = user_directory(user);
    if (!directory) return fail(directory.error());
    std::string path = dos_directory(*directory);
    if (path.empty() || path.back() != '\\') path += '\\';
    path += os2_mode() ? "ORDOS2" : "ORDANO";
    switch (kind) {
    case ConfigFileKind::configuration: path += ".INI"; break;
    case ConfigFileKind::backup: path += ".BAK"; break;
    case ConfigFileKind::temporary: path += ".TMP"; break;
    }
    return path;
}

winsys::Result<TextFile, WORD> open_config_file(std::string_view user) {
    auto path = config_file_path(user, ConfigFileKind::configuration);
    if (!path) return fail(path.error());
    unsigned attributes = 0;
    if (crt::_dos_getfileattr(path->c_str(), &attributes) != 0 || (attributes & crt::a_subdir))
        return fail(kMsgConfigMissing);
    crt::FILE* stream = crt::fopen(path->c_str(), "r");
    if (!stream) return fail(kMsgConfigRead);
    return TextFile(stream);
}

} // namespace ordano::config
