// Small facts about a header file the object operations ask before they
// change it: whether it exists, whether it may be written, and a one-step
// rewrite of some of its records.
#pragma once

#include <initializer_list>
#include <string>

#include "filing/headers/keyword_entry.h"
#include "filing/kestfil_state.h"

namespace ordano::filing {

// By the entry's attributes: false for a drive root, which has none.
bool path_exists(const std::string& path);
// A drive root is a directory while its drive answers.
bool is_directory(const std::string& path);
// A directory an operation needs: `missing` when it is not there, but 305
// for a drive root whose drive does not answer (no disk in it, or no drive).
Done need_directory(const std::string& path, MessageId missing);
bool is_read_only(const std::string& path);
// Not read-only, on a drive that passes the quiet writability test.
bool header_changeable(const std::string& path);

// Rewrites the header in place with the entries (temporary file, one replace).
Done rewrite_header(KestfilState& state, const std::string& path, std::initializer_list<KeywordEntry> entries);

// The header's doc_type (-3 when it has none).
Outcome<INT> read_doc_type(KestfilState& state, const std::string& path);

} // namespace ordano::filing
