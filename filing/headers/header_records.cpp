/*
 * Converts header records into the destinations of keyword entries, and writes entries or copied
 * records back in the same form. Reading takes records from a HeaderReader, gathers the value
 * pieces in a ValueCollector and converts them by the entry's kind; once the records end or no
 * entry is open, the open entries get their defaults. Writing makes an entry's value into text
 * first, then sends keyword, "=", value and terminator to the file handle in that order. The done
 * flags in the caller's entries link the keyword lookup to the reading loop.
 */
#include "filing/headers/header_records.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "filing/store/store_path.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/windows.h"

namespace ordano::filing {

namespace crt = winsys::crt;

namespace {

constexpr std::size_t kDateLength = 14;
// Numbers need no more than this of a value to be converted.
constexpr std::size_t kNumberPrefix = 24;

// Destinations may be fields of packed records: no alignment is assumed.
template <typename T>
void store(void* destination, T value) {
    // The type of the value decides how many bytes are written, so callers cast to INT or LONG to
    // match the destination.
    std::memcpy(destination, &value, sizeof value);
}
template <typename T>
T load(const void* source) {
    T value;
    std::memcpy(&value, source, sizeof value);
    return value;
}

// Decimal conversion as the runtime's atol does: blanks, a sign, digits.
long decimal(std::string_view text) {
    // strtol needs an ending NUL, which a view lacks, hence the copy. "12ab" gives 12, and text
    // without leading digits gives 0.
    std::string copy(text.substr(0, kNumberPrefix));
    return std::strtol(copy.c_str(), nullptr, 10);
}

INT field(std::string_view date, std::size_t position, std::size_t length) {
    return static_cast<INT>(decimal(date.substr(position, length)));
}

// The destination needs max_chars + 1 bytes and all of them are written: with max_chars 8 and
// "abc", 3 bytes are copied and 6 zeroed. A longer value is cut without an error, and a max_chars
// of 0 or less still writes one NUL.
void fill_text(char* destination, INT max_chars, std::string_view value) {
    std::size_t max = max_chars > 0 ? static_cast<std::size_t>(max_chars) : 0;
    std::size_t length = std::min(max, value.size());
    std::memcpy(destination, value.data(), length);
    std::memset(destination + length, 0, max - length + 1);
}

// Collects a record's value: a text entry takes what fits, the others keep
// enough to convert and the total length.
struct ValueCollector {
    explicit ValueCollector(const KeywordEntry& entry) : entry(entry) {
        limit = entry.kind == KeywordKind::text ? static_cast<std::size_t>(std::max<INT>(entry.max_chars, 0))
                                                : kNumberPrefix;
    }
    // Bytes beyond the limit still count in total: a number's value of 600 bytes keeps 24 and
    // totals 600.
    void operator()(std::string_view piece) {
        total += piece.size();
        if (kept.size() < limit) kept.append(piece.substr(0, limit - kept.size()));
    }
    const KeywordEntry& entry;
    std::size_t limit;
    std::size_t total = 0;
    std::string kept;
};

winsys::Status<ReadStop> store_value(KeywordEntry& entry, const ValueCollector& value) {
    // A null destination is an error only once a record for the entry turns up; apply_default
    // passes over such an entry.
    if (entry.destination == nullptr) return winsys::fail(ReadStop::wrong_kind);
    switch (entry.kind) {
    case KeywordKind::date: {
        if (value.total != kDateLength) return winsys::fail(ReadStop::bad_date);
        // Fourteen characters are below the 24 kept, so the date is whole here. "19940305142530"
        // gives second 30, minute 25, hour 14, day 5, month 2 and year 94, as months count from 0
        // and years from 1900.
        std::string_view date(value.kept);
        DateRecord record{field(date, 12, 2), field(date, 10, 2), field(date, 8, 2), field(date, 6, 2),
                          static_cast<INT>(field(date, 4, 2) - 1), static_cast<INT>(field(date, 0, 4) - 1900)};
        store(entry.destination, record);
        return {};
    }
    case KeywordKind::integer:
        store(entry.destination, static_cast<INT>(decimal(value.kept)));
        return {};
    case KeywordKind::long_integer:
        store(entry.destination, static_cast<LONG>(decimal(value.kept)));
        return {};
    case KeywordKind::text:
        fill_text(static_cast<char*>(entry.destination), entry.max_chars, value.kept);
        return {};
    case KeywordKind::current_date:
    case KeywordKind::remove: break;
    }
    return winsys::fail(ReadStop::wrong_kind);
}

void apply_default(KeywordEntry& entry) {
    if (entry.destination == nullptr) return;
    switch (entry.kind) {
    // The date's other fields keep what the caller had in them.
    case KeywordKind::date: store(entry.destination, entry.int_value); break; // the first field, second
    case KeywordKind::integer: store(entry.destination, entry.int_value); break;
    case KeywordKind::long_integer: store(entry.destination, entry.long_value); break;
    case KeywordKind::text:
        fill_text(static_cast<char*>(entry.destination), entry.max_chars,
                  entry.text ? std::string_view(entry.text) : std::string_view{});
        break;
    case KeywordKind::current_date:
    case KeywordKind::remove: break;
    }
}

// Reverses the conversion in store_value: year 94, month 2, day 5 at 14:25:30 gives
// "19940305142530".
std::string date_text(const DateRecord& date) {
    std::array<char, 64> text{};
    wsprintf(text.data(), "%04d%02d%02d%02d%02d%02d", date.year + 1900, date.month + 1, date.day, date.hour,
             date.minute, date.second);
    return text.data();
}

DateRecord now() {
    crt::dosdate_t day{};
    crt::dostime_t time{};
    crt::_dos_getdate(&day);
    crt::_dos_gettime(&time);
    return DateRecord{static_cast<INT>(time.second), static_cast<INT>(time.minute), static_cast<INT>(time.hour),
                      static_cast<INT>(day.day),     static_cast<INT>(day.month - 1), static_cast<INT>(day.year - 1900)};
}

std::string number_text(long value) { return std::to_string(value); }



} // namespace

KeywordEntry* open_entry_for(std::span<KeywordEntry> entries, std::string_view keyword) {
    for (KeywordEntry& entry : entries) {
        if (!entry.done && entry.keyword && same_text_ignoring_case(entry.keyword, keyword)) return &entry;
    }
    return nullptr;
}

// Unlike open_entry_for, this also finds entries that are already done.
bool any_entry_for(std::span<KeywordEntry> entries, std::string_view keyword) {
    for (const KeywordEntry& entry : entries) {
        if (entry.keyword && same_text_ignoring_case(entry.keyword, keyword)) return true;
    }
    return false;
}

// Reading stops as soon as open reaches 0, so later records are not looked at, and an empty span
// reads nothing. After a failure the entries filled so far keep their values and done flags, and
// no defaults are stored.
winsys::Status<ReadStop> read_records(HeaderReader& reader, std::span<KeywordEntry> entries) {
    for (KeywordEntry& entry : entries) entry.done = FALSE;
    std::size_t open = entries.size();
    while (open > 0) {
        HeaderReader::Step step = reader.next();
        if (step == HeaderReader::Step::end) break;
        if (step == HeaderReader::Step::corrupt) return winsys::fail(ReadStop::corrupt);
        if (step == HeaderReader::Step::failed) return winsys::fail(ReadStop::source_failed);
        KeywordEntry* entry = open_entry_for(entries, reader.keyword());
        // A record without an open entry is skipped: with one entry for a keyword, the first of
        // two such records counts.
        if (entry == nullptr) continue;
        ValueCollector value(*entry);
        if (!reader.value_pieces([&](std::string_view piece) { value(piece); }))
            return winsys::fail(ReadStop::source_failed);
        if (auto stored = store_value(*entry, value); !stored) return stored;
        entry->done = TRUE;
        --open;
    }
    for (KeywordEntry& entry : entries) {
        if (!entry.done) apply_default(entry);
    }
    return {};
}

Done RecordWriter::put(std::string_view bytes, MessageId on_short) {
    if (bytes.empty()) return {};
    int written = crt::write(handle_, bytes.data(), static_cast<unsigned>(bytes.size()));
    // A failed write returns -1, which never equals the size, so errors and short writes give the
    // same message.
    if (written != static_cast<int>(bytes.size())) return failure(on_short);
    return {};
}

Done RecordWriter::write_entry(const KeywordEntry& entry) {
    if (entry.kind == KeywordKind::remove) return {};
    // A read entry written back writes what its destination holds.
    const void* source = entry.destination;
    // The value is made before the first put, so a date entry without a date fails with nothing
    // written.
    std::string value;
    MessageId on_short = MessageId::access_denied;
    switch (entry.kind) {
    case KeywordKind::current_date: value = date_text(now()); break;
    case KeywordKind::date: {
        const void* date = source ? source : entry.date;
        if (date == nullptr) return failure(MessageId::invalid_argument);
        value = date_text(load<DateRecord>(date));
        break;
    }
    case KeywordKind::integer:
        value = number_text(source ? load<INT>(source) : entry.int_value);
        break;
    case KeywordKind::long_integer:
        value = number_text(source ? load<LONG>(source) : entry.long_value);
        break;
    case KeywordKind::text: {
        const char* text = source ? static_cast<const char*>(source) : entry.text;
        // A null text still makes a record, with an empty value.
        value = text ? text : "";
        on_short = MessageId::disk_full;
        break;
    }
    case KeywordKind::remove: return {};
    }
    if (auto done = put(entry.keyword ? entry.keyword : "", MessageId::disk_full); !done) return done;
    if (auto done = put("=", MessageId::access_denied); !done) return done;
    if (auto done = put(value, on_short); !done) return done;
    return put(":\r\n", MessageId::access_denied);
}

// Reading and writing can both fail here, so source_failed tells the caller which side it was.
Done RecordWriter::write_record(std::string_view keyword, HeaderReader& reader, bool& source_failed) {
    source_failed = false;
    if (auto done = put(keyword, MessageId::disk_full); !done) return done;
    if (auto done = put("=", MessageId::access_denied); !done) return done;
    Done pieces;
    bool read = reader.value_pieces([&](std::string_view piece) {
        // After a failed write the remaining pieces are still read but no longer written, and the
        // first failure is kept.
        if (pieces) pieces = put(piece, MessageId::disk_full);
    });
    if (!read) {
        source_failed = true;
        return failure(MessageId::file_error);
    }
    if (!pieces) return pieces;
    return put(":\r\n", MessageId::access_denied);
}

} // namespace ordano::filing
