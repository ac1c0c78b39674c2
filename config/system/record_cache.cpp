/*
 * Keeps records in a fixed array of slots where position says nothing about file order, so lookups
 * and listings order entries by file_index. Both find and put set a slot's recent bit, and
 * free_slot uses these bits to choose which record to replace.
 */
#include "config/system/record_cache.h"

#include <algorithm>

namespace ordano::config {

// The pointer refers to the slot itself, so a later put or drop may change what it shows.
const RecordCache::Entry* RecordCache::find(INT list,
                                            const std::function<bool(const std::vector<std::uint8_t>&)>& matches) {
    Slot* best = nullptr;
    for (Slot& slot : slots_) {
        if (!slot.used || slot.entry.list != list) continue;
        if (best != nullptr && best->entry.file_index <= slot.entry.file_index) continue;
        if (matches(slot.entry.record)) best = &slot;
    }
    if (best == nullptr) return nullptr;
    best->recent = true;
    return &best->entry;
}

std::size_t RecordCache::free_slot() {
    for (std::size_t i = 0; i < kSlots; ++i)
        if (!slots_[i].used) return i;
    // Each step clears a bit, so the loop ends after one full turn at the latest. The hand stays
    // on the slot it returns.
    while (slots_[hand_].recent) {
        slots_[hand_].recent = false;
        hand_ = (hand_ + 1) % kSlots;
    }
    return hand_;
}

// Does not look for an existing entry, so putting the same record twice takes two slots.
void RecordCache::put(INT list, std::size_t file_index, std::vector<std::uint8_t> record) {
    Slot& slot = slots_[free_slot()];
    slot.used = true;
    slot.recent = true;
    slot.entry = Entry{list, file_index, std::move(record)};
}

void RecordCache::drop_list(INT list) {
    for (Slot& slot : slots_)
        if (slot.used && slot.entry.list == list) slot = Slot{};
    hand_ = 0;
}

void RecordCache::drop_all() {
    for (Slot& slot : slots_) slot = Slot{};
    hand_ = 0;
}

std::size_t RecordCache::count_of(INT list) const {
    return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), [&](const Slot& slot) {
        return slot.used && slot.entry.list == list;
    }));
}

std::vector<const RecordCache::Entry*> RecordCache::entries_of(INT list) const {
    std::vector<const Entry*> entries;
    for (const Slot& slot : slots_)
        if (slot.used && slot.entry.list == list) entries.push_back(&slot.entry);
    std::sort(entries.begin(), entries.end(),
              [](const Entry* a, const Entry* b) { return a->file_index < b->file_index; });
    return entries;
}

} // namespace ordano::config
