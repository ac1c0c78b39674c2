// The records a new or rewritten header gets: a list of write entries that
// owns its texts, one entry per keyword (a later change of a keyword takes
// the place of the earlier one, so the order of first mention is kept).
#pragma once

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "filing/headers/keyword_entry.h"

namespace ordano::filing {

class HeaderChanges {
  public:
    HeaderChanges() = default;
    HeaderChanges(const HeaderChanges&) = delete;
    HeaderChanges& operator=(const HeaderChanges&) = delete;

    // `keyword` must outlive the changes (the catalogue's names are literals).
    void set_text(const char* keyword, std::string_view value);
    void set_int(const char* keyword, INT value);
    void set_long(const char* keyword, LONG value);
    void set_now(const char* keyword);
    void remove(const char* keyword);
    void remove_all(std::initializer_list<const char*> keywords);

    std::span<KeywordEntry> entries() { return entries_; }
    // The change of `keyword`, or null.
    const KeywordEntry* find(std::string_view keyword) const;

  private:
    KeywordEntry& entry_for(const char* keyword, KeywordKind kind);
    std::vector<KeywordEntry> entries_;
    std::deque<std::string> texts_; // stable addresses for the entries
};

} // namespace ordano::filing
