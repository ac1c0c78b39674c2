// How DlgDirList reads its path: the drive and directory to make current
// and the pattern of the files to list.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace winsys::user::dialogs {

struct DirectorySpec {
    char drive = 0;          // 'A'..'Z', or 0 for the current drive
    std::string directory;   // after the drive: "" for its current one, "\\" for its root
    std::string pattern;     // "*.*" when none is given
};

// "C:\WINDOWS\*.EXE" gives C, "\WINDOWS", "*.EXE"; "C:*.TXT" gives C, "",
// "*.TXT". A listing without wildcards that `is_directory` names lists all of
// that directory.
DirectorySpec split_directory_spec(std::string_view listing,
                                   const std::function<bool(const std::string&)>& is_directory);

} // namespace winsys::user::dialogs
