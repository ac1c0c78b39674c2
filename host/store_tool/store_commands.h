// The store tool's commands over a session: each prints to `out` and gives
// the process's exit status. ls, show, levels and check only read; unlock
// and repair write, and say what they changed.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "filing/lists/object_list.h"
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
int repair(StoreSession& session, const std::string& dos_path, std::ostream& out);

// The reference of a DOS path: a header names its object, anything else a directory.
ObjectReference reference_of(const std::string& dos_path);
// The reference of a directory to list: a compartment's header names its folder.
filing::Outcome<ObjectReference> directory_reference(const std::string& dos_path);

// Every object of a directory (or of a compartment, by its header), read
// without changing anything; the headers passed over go to `skipped`.
filing::Outcome<std::vector<filing::ObjectListEntry>> list_directory(StoreSession& session, const std::string& dos_path,
                                                                     const ListOptions& options,
                                                                     std::vector<filing::SkippedHeader>& skipped);
// Why a listing passed over a header, in words.
std::string skipped_reason(StoreSession& session, const filing::SkippedHeader& skipped);

} // namespace ordano::store_tool
