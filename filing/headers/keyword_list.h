// The library's one keyword list: entries in a movable local block that
// starts with room for 10 and grows by 10, and a sticky list error that makes
// every later use fail at once until the list is made anew or forgotten.
#pragma once

#include <span>

#include "filing/headers/keyword_entry.h"
#include "filing/kestfil_state.h"

namespace ordano::filing {

Done create_keyword_list(KestfilState& state);
Done reset_keyword_list(KestfilState& state);
Done forget_keyword_list(KestfilState& state);
Done add_keyword_entry(KestfilState& state, const KeywordEntry& entry);
// At the library's end: the block goes, list or not.
void release_keyword_list(KestfilState& state);
// The sticky error, or 308 when there is no list.
Done keyword_list_usable(const KestfilState& state);

// The entries of the list, locked while this lives.
class LockedKeywordList {
  public:
    explicit LockedKeywordList(KestfilState& state);
    ~LockedKeywordList();
    LockedKeywordList(const LockedKeywordList&) = delete;
    LockedKeywordList& operator=(const LockedKeywordList&) = delete;

    std::span<KeywordEntry> entries() const { return entries_; }

  private:
    HLOCAL block_ = 0;
    std::span<KeywordEntry> entries_;
};

} // namespace ordano::filing
