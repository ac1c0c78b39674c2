#include "filing/headers/header_changes.h"

#include "filing/store/store_path.h"

namespace ordano::filing {

KeywordEntry& HeaderChanges::entry_for(const char* keyword, KeywordKind kind) {
    for (KeywordEntry& entry : entries_) {
        if (same_text_ignoring_case(entry.keyword, keyword)) {
            entry = KeywordEntry{};
            entry.keyword = keyword;
            entry.kind = kind;
            return entry;
        }
    }
    KeywordEntry& entry = entries_.emplace_back();
    entry.keyword = keyword;
    entry.kind = kind;
    return entry;
}

void HeaderChanges::set_text(const char* keyword, std::string_view value) {
    const std::string& kept = texts_.emplace_back(value);
    entry_for(keyword, KeywordKind::text).text = kept.c_str();
}

void HeaderChanges::set_int(const char* keyword, INT value) { entry_for(keyword, KeywordKind::integer).int_value = value; }

void HeaderChanges::set_long(const char* keyword, LONG value) {
    entry_for(keyword, KeywordKind::long_integer).long_value = value;
}

void HeaderChanges::set_now(const char* keyword) { entry_for(keyword, KeywordKind::current_date); }

void HeaderChanges::remove(const char* keyword) { entry_for(keyword, KeywordKind::remove); }

void HeaderChanges::remove_all(std::initializer_list<const char*> keywords) {
    for (const char* keyword : keywords) remove(keyword);
}

const KeywordEntry* HeaderChanges::find(std::string_view keyword) const {
    for (const KeywordEntry& entry : entries_) {
        if (same_text_ignoring_case(entry.keyword, keyword)) return &entry;
    }
    return nullptr;
}

} // namespace ordano::filing
