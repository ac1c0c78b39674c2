// Where the configuration file of a user lives and how it is opened: the
// user's entry in WIN.INI [ORDANO] names the directory; the file is
// ORDANO.INI there (ORDOS2.INI in OS/2 mode), its backup ORDANO.BAK, and a
// save writes ORDANO.TMP first.
#pragma once

#include <string>
#include <string_view>

#include "config/file/logical_line_reader.h"
#include "winsys/base/context/result.h"
#include "winsys/win16_types.h"

namespace ordano::config {

constexpr const char* kProfileSection = "ORDANO";
constexpr int kPathBuffer = 67; // 66 characters and the NUL

// The user's WIN.INI entry as it stands (at most 66 characters); `fallback`
// when the key is missing. An empty user name has no entry.
std::string profile_entry(std::string_view user, const char* fallback);

// The directory of the user's entry in upper case, in the Windows set:
// 307 when the entry is empty, 381 when it is missing ("NO_DIR").
winsys::Result<std::string, WORD> user_directory(std::string_view user);

// DOS form of a directory: upper case, OEM set.
std::string dos_directory(std::string_view ansi_directory);

enum class ConfigFileKind { configuration, backup, temporary };

// The DOS path of the user's configuration file, its backup or the save's
// temporary file (errors of user_directory).
winsys::Result<std::string, WORD> config_file_path(std::string_view user, ConfigFileKind kind);

// The configuration file open for reading in text mode: 369 when it is
// missing or a directory, 362 when it cannot be opened.
winsys::Result<TextFile, WORD> open_config_file(std::string_view user);

bool os2_mode();

} // namespace ordano::config
