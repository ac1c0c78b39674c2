// The file primitives the filing operations rest on: copy, delete, rename
// and move of files and directory trees. They leave nothing half done: a
// failed copy deletes what it made, a failed move restores the source. In
// OS/2 mode they are handed to the OS/2 platform library.
#pragma once

#include <string>

#include "filing/kestfil_state.h"

namespace ordano::filing {

enum class CopyMode : INT {
    new_target = 0, // the target must not exist (302)
    overwrite = 1,  // an existing target is replaced
    merge = 2,      // an existing target stays as it is and counts as copied
};

Done copy_file(KestfilState& state, const std::string& from, const std::string& to, CopyMode mode);
Done copy_tree(KestfilState& state, const std::string& from, const std::string& to, CopyMode mode);
Done delete_file(KestfilState& state, const std::string& path);
Done delete_tree(KestfilState& state, const std::string& path);

enum class Renamed { done, other_drive };
Outcome<Renamed> rename_entry(KestfilState& state, const std::string& from, const std::string& to);

Done move_file(KestfilState& state, const std::string& from, const std::string& to, bool replace);
Done move_tree(KestfilState& state, const std::string& from, const std::string& to, bool replace);

} // namespace ordano::filing
