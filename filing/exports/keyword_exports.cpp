// The keyword list as callers build it.
#include "filing/exports/export_result.h"
#include "filing/headers/keyword_list.h"
#include "filing/kestfil.h"

using namespace ordano;
using namespace ordano::filing;

namespace {

BOOL add(KeywordEntry entry) {
    KestfilState& state = kestfil_state();
    return reported(state, add_keyword_entry(state, entry));
}

KeywordEntry entry_of(LPCSTR keyword, KeywordKind kind) {
    KeywordEntry entry;
    entry.keyword = keyword;
    entry.kind = kind;
    return entry;
}

} // namespace

BOOL CFCREATEKEYWORDLIST(LONG) {
    KestfilState& state = kestfil_state();
    return reported(state, create_keyword_list(state));
}

BOOL CFRESETKEYWORDLIST(LONG) {
    KestfilState& state = kestfil_state();
    return reported(state, reset_keyword_list(state));
}

BOOL CFFORGETKEYWORDLIST() {
    KestfilState& state = kestfil_state();
    return reported(state, forget_keyword_list(state));
}

BOOL CFREADKEYWORDDATE(LPCSTR keyword, INT default_second, LPDATERECORD date_out) {
    KeywordEntry entry = entry_of(keyword, KeywordKind::date);
    entry.destination = date_out;
    entry.int_value = default_second;
    return add(entry);
}

BOOL CFREADKEYWORDINT(LPCSTR keyword, INT default_value, LPINT value_out) {
    KeywordEntry entry = entry_of(keyword, KeywordKind::integer);
    entry.destination = value_out;
    entry.int_value = default_value;
    return add(entry);
}

BOOL CFREADKEYWORDLONG(LPCSTR keyword, LONG default_value, LPLONG value_out) {
    KeywordEntry entry = entry_of(keyword, KeywordKind::long_integer);
    entry.destination = value_out;
    entry.long_value = default_value;
    return add(entry);
}

BOOL CFREADKEYWORDSTRING(LPCSTR keyword, LPCSTR default_text, LPSTR text_out, INT max_chars) {
    KeywordEntry entry = entry_of(keyword, KeywordKind::text);
    entry.destination = text_out;
    entry.text = default_text;
    entry.max_chars = max_chars;
    return add(entry);
}

BOOL CFWRITEKEYWORDCURRENTDATE(LPCSTR keyword) { return add(entry_of(keyword, KeywordKind::current_date)); }

BOOL CFWRITEKEYWORDDATE(LPCSTR keyword, const DateRecord* date) {
    KeywordEntry entry = entry_of(keyword, KeywordKind::date);
    entry.date = date;
    return add(entry);
}

BOOL CFWRITEKEYWORDINT(LPCSTR keyword, INT value) {
    KeywordEntry entry = entry_of(keyword, KeywordKind::integer);
    entry.int_value = value;
    return add(entry);
}

BOOL CFWRITEKEYWORDLONG(LPCSTR keyword, LONG value) {
    KeywordEntry entry = entry_of(keyword, KeywordKind::long_integer);
    entry.long_value = value;
    return add(entry);
}

BOOL CFWRITEKEYWORDSTRING(LPCSTR keyword, LPCSTR text) {
    KeywordEntry entry = entry_of(keyword, KeywordKind::text);
    entry.text = text;
    return add(entry);
}

BOOL CFDELETEKEYWORD(LPCSTR keyword) { return add(entry_of(keyword, KeywordKind::remove)); }
