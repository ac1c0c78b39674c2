// The store tool's commands over a session: each prints to `out` and gives
// the process's exit status.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "host/store_tool/store_session.h"

namespace ordano::store_tool {

struct ListOptions {
    char mode = 'a';
    char order = 'n';
};

int list_objects(StoreSession& session, const std::string& dos_path, const ListOptions& options, std::ostream& out);
int show_header(const std::string& dos_path, std::ostream& out);
int show_levels(StoreSession& session, const std::string& dos_path, std::ostream& out);
// Without a path: the desktop, the wastebasket, the templates and every archive.
int check(StoreSession& session, const std::optional<std::string>& dos_path, bool json, std::ostream& out);
int unlock(StoreSession& session, const std::string& dos_path, std::ostream& out);

// The reference of a DOS path: a header names its object, anything else a directory.
ObjectReference reference_of(const std::string& dos_path);

} // namespace ordano::store_tool
