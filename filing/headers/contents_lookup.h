// An object's contents name: read from its header, or found beside the
// header by the header's base name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "filing/kestfil_state.h"
#include "shared/object_reference.h"

namespace ordano::filing {

// One entry of a directory as a search finds it (DOS form).
struct DirectoryEntry {
    std::string name;
    unsigned attributes = 0;
};

// Fills `reference.contents` when it is empty: a compartment's is the
// header's base name; a document's is the first entry beside the header
// with that base name (a directory when its editor keeps documents as
// directories, else a file that is not hidden). 385 when no editor is set
// up for the type, 301 when nothing is found. `beside`, when given, holds
// every entry of the header's directory in name order, searched already.
Done look_up_contents(const KestfilState& state, std::string_view header_path, ObjectReference& reference,
                      const std::vector<DirectoryEntry>* beside = nullptr);

// The contents name of a copy whose header is `target_header_name`.
std::string copy_target_contents(const ObjectReference& source, std::string_view target_header_name,
                                 bool keep_dos_name);

// Reads doc_type, type_id and contents of the header at `header_path` into
// the reference and completes the contents; a header naming anything but a
// plain DOS name as its contents counts as broken (340).
Done contents_of_header(KestfilState& state, const std::string& header_path, ObjectReference& reference);

} // namespace ordano::filing
