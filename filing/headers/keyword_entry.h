// One entry of a keyword list: what to read a header record into, or what to
// write in its place. The entry keeps the caller's pointers and copies nothing.
#pragma once

#include "shared/object_reference.h"
#include "winsys/win16_types.h"

namespace ordano::filing {

enum class KeywordKind : WORD { current_date, date, remove, integer, long_integer, text };

struct KeywordEntry {
    const char* keyword = nullptr;
    KeywordKind kind = KeywordKind::text;
    BOOL done = FALSE;
    // Reading: the destination and the default (int, long or text).
    void* destination = nullptr;
    // Writing: the value; reading: the default.
    INT int_value = 0;
    LONG long_value = 0;
    const char* text = nullptr;
    const DateRecord* date = nullptr;
    INT max_chars = 0; // text reading
};

inline KeywordEntry read_text_entry(const char* keyword, char* destination, INT max_chars,
                                    const char* default_text = "") {
    KeywordEntry entry;
    entry.keyword = keyword;
    entry.kind = KeywordKind::text;
    entry.destination = destination;
    entry.text = default_text;
    entry.max_chars = max_chars;
    return entry;
}

inline KeywordEntry read_int_entry(const char* keyword, INT* destination, INT default_value) {
    KeywordEntry entry;
    entry.keyword = keyword;
    entry.kind = KeywordKind::integer;
    entry.destination = destination;
    entry.int_value = default_value;
    return entry;
}

} // namespace ordano::filing
