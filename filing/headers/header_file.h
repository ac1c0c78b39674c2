// Header files on disk: opened for reading with the network retries, read
// into keyword entries, and written (rewritten in place through a temporary
// file and an atomic replace, or made new) from keyword entries.
#pragma once

#include <span>
#include <string>

#include "filing/headers/keyword_entry.h"
#include "filing/kestfil_state.h"

namespace ordano::filing {

// Binary, denying others write access; tried up to 10 times on a network
// drive. A failure gives the mapped DOS error (326 for a missing file).
Outcome<int> open_header_for_reading(KestfilState& state, const std::string& path);

// Reads the header at `path` into the entries; a corrupt header (340) is
// deleted, leaving its contents as a plain DOS file. MessageId::none is a
// failure without an error of its own.
// A corrupt header is deleted (its contents then stands as a plain DOS
// entry) unless `keep_corrupt`: readers that only look must not change it.
Done read_header_file(KestfilState& state, const std::string& path, std::span<KeywordEntry> entries,
                      bool keep_corrupt = false);

// Writes the entries: with only `existing`, the header is rewritten in
// place; with only `made`, a new header holds the entries alone; with both,
// a new header at `made` holds the records of `existing` changed by the
// entries. A failed rewrite leaves the old header; a failed creation leaves
// no file.
Done write_header_file(KestfilState& state, const std::string* existing, const std::string* made,
                       std::span<KeywordEntry> entries);

} // namespace ordano::filing
