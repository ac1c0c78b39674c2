// Header records and keyword entries: a record's value converted into a read
// entry's destination, and an entry (or a record copied unchanged) written
// as keyword "=" value ":\r\n".
#pragma once

#include <span>
#include <string_view>

#include "filing/headers/header_reader.h"
#include "filing/headers/keyword_entry.h"
#include "filing/message_ids.h"

namespace ordano::filing {

// Why reading records into entries stopped short.
enum class ReadStop {
    source_failed,  // the file could not be read
    corrupt,        // 340
    bad_date,       // a date of other than 14 characters: no error of its own
    wrong_kind,     // 324: an entry that cannot be read into
};

// Marks all entries not done, then fills the entries from the records until
// every entry is done or the records end; each record goes to the first open
// entry of its keyword. On success the entries still open get their defaults.
winsys::Status<ReadStop> read_records(HeaderReader& reader, std::span<KeywordEntry> entries);

// The first open entry whose keyword is `keyword` (ignoring case), or null.
KeywordEntry* open_entry_for(std::span<KeywordEntry> entries, std::string_view keyword);
bool any_entry_for(std::span<KeywordEntry> entries, std::string_view keyword);

class RecordWriter {
  public:
    explicit RecordWriter(int handle) : handle_(handle) {}
    // The entry's record (nothing for a delete entry).
    Done write_entry(const KeywordEntry& entry);
    // A record copied as it stands, long values piece by piece.
    Done write_record(std::string_view keyword, HeaderReader& reader, bool& source_failed);

  private:
    Done put(std::string_view bytes, MessageId on_short);
    int handle_;
};

} // namespace ordano::filing
