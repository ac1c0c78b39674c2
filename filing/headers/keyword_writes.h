// Keyword entries for writing, to build the changes of one header rewrite
// in place (the entries point at the caller's texts).
#pragma once

#include "filing/headers/keyword_entry.h"

namespace ordano::filing {

inline KeywordEntry write_text_entry(const char* keyword, const char* text) {
    KeywordEntry entry;
    entry.keyword = keyword;
    entry.kind = KeywordKind::text;
    entry.text = text;
    return entry;
}

inline KeywordEntry write_int_entry(const char* keyword, INT value) {
    KeywordEntry entry;
    entry.keyword = keyword;
    entry.kind = KeywordKind::integer;
    entry.int_value = value;
    return entry;
}

inline KeywordEntry write_now_entry(const char* keyword) {
    KeywordEntry entry;
    entry.keyword = keyword;
    entry.kind = KeywordKind::current_date;
    return entry;
}

inline KeywordEntry delete_entry(const char* keyword) {
    KeywordEntry entry;
    entry.keyword = keyword;
    entry.kind = KeywordKind::remove;
    return entry;
}

} // namespace ordano::filing
