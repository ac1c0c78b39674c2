/*
 * Keeps the one keyword list of a KestfilState in a moveable local-heap block. A list is created,
 * filled entry by entry, read through a LockedKeywordList and then forgotten; outside OS/2 mode
 * the block stays behind, discardable, for the next list. A failed add leaves a sticky error, so a
 * caller may add a whole series and check once with keyword_list_usable.
 */
#include "filing/headers/keyword_list.h"

#include <cstring>

#include "winsys/windows.h"

namespace ordano::filing {

namespace {

constexpr WORD kEntriesPerStep = 10;
constexpr UINT kEntrySize = sizeof(KeywordEntry);

bool os2_mode() { return (GetWinFlags() & WF_OS2) != 0; }

// The stored number makes later adds fail alike, until a new list is created, an existing one is
// forgotten or the state is released.
Done sticky(KestfilState& state, MessageId id) {
    state.keywords.sticky_error = message_number(id);
    return failure(id);
}

} // namespace

Done keyword_list_usable(const KestfilState& state) {
    if (state.keywords.sticky_error != 0) return failure(static_cast<MessageId>(state.keywords.sticky_error));
    if (!state.keywords.exists) return failure(MessageId::keyword_list);
    return {};
}

Done create_keyword_list(KestfilState& state) {
    KeywordListState& list = state.keywords;
    if (list.exists) return failure(MessageId::keyword_list);
    list.sticky_error = 0;
    if (list.block == 0) {
        list.block = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, kEntriesPerStep * kEntrySize);
        if (list.block == 0) return failure(MessageId::out_of_memory);
    } else {
        // The block kept from the last list: no longer discardable, and
        // memory again if it was discarded meanwhile.
        LocalReAlloc(list.block, 0, LMEM_MODIFY);
        if ((LocalFlags(list.block) & LMEM_DISCARDED) != 0 &&
            LocalReAlloc(list.block, kEntriesPerStep * kEntrySize, LMEM_MOVEABLE | LMEM_ZEROINIT) == 0) {
            return failure(MessageId::out_of_memory);
        }
    }
    // A kept block may have grown earlier, so the capacity comes from its real size and not from
    // the step of 10.
    list.capacity = static_cast<WORD>(LocalSize(list.block) / kEntrySize);
    list.count = 0;
    list.exists = true;
    return {};
}

Done reset_keyword_list(KestfilState& state) {
    if (!state.keywords.exists) return failure(MessageId::keyword_list);
    // The failed add has already returned the real error, so this failure carries none.
    if (state.keywords.sticky_error != 0) return failure(MessageId::none);
    state.keywords.count = 0;
    return {};
}

Done forget_keyword_list(KestfilState& state) {
    KeywordListState& list = state.keywords;
    if (!list.exists) return {};
    list.exists = false;
    list.count = 0;
    list.sticky_error = 0;
    if (os2_mode()) {
        HLOCAL block = list.block;
        // The handle is cleared before LocalFree, so the next create allocates a new block
        // whatever the result.
        list.block = 0;
        list.capacity = 0;
        if (LocalFree(block) != 0) return failure(MessageId::keyword_list);
        return {};
    }
    if (LocalReAlloc(list.block, 0, LMEM_MODIFY | LMEM_DISCARDABLE) == 0) return failure(MessageId::keyword_list);
    return {};
}

Done add_keyword_entry(KestfilState& state, const KeywordEntry& entry) {
    KeywordListState& list = state.keywords;
    if (list.sticky_error != 0) return failure(static_cast<MessageId>(list.sticky_error));
    if (!list.exists) return sticky(state, MessageId::keyword_list);
    if (list.count == list.capacity) {
        unsigned grown = (static_cast<unsigned>(list.capacity) + kEntriesPerStep) * kEntrySize;
        // The size must fit in 16 bits. Growing may move the block, so no LockedKeywordList may be
        // held across an add.
        if (grown > 0xFFFF || LocalReAlloc(list.block, static_cast<UINT>(grown), LMEM_MOVEABLE | LMEM_ZEROINIT) == 0)
            return sticky(state, MessageId::out_of_memory);
        list.capacity = static_cast<WORD>(list.capacity + kEntriesPerStep);
    }
    auto* entries = static_cast<KeywordEntry*>(LocalLock(list.block));
    if (entries == nullptr) return sticky(state, MessageId::out_of_memory);
    // Only the pointers are copied: the caller's keyword, text and destination must outlive the
    // list's use.
    std::memcpy(static_cast<void*>(entries + list.count), &entry, kEntrySize);
    LocalUnlock(list.block);
    ++list.count;
    return {};
}

// Locks still held are undone first, as LocalFree does not free a locked block.
void release_keyword_list(KestfilState& state) {
    KeywordListState& list = state.keywords;
    if (list.block != 0) {
        while (LocalFlags(list.block) & LMEM_LOCKCOUNT) LocalUnlock(list.block);
        LocalFree(list.block);
    }
    list = KeywordListState{};
}

// Without a list, without entries or when locking fails, the span stays empty and block_ unset, so
// the destructor unlocks only what was locked here.
LockedKeywordList::LockedKeywordList(KestfilState& state) {
    KeywordListState& list = state.keywords;
    if (!list.exists || list.block == 0 || list.count == 0) return;
    auto* entries = static_cast<KeywordEntry*>(LocalLock(list.block));
    if (entries == nullptr) return;
    block_ = list.block;
    entries_ = std::span<KeywordEntry>(entries, list.count);
}

LockedKeywordList::~LockedKeywordList() {
    if (block_ != 0) LocalUnlock(block_);
}

} // namespace ordano::filing
