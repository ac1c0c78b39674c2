// The record cache of the system tables: 256 slots shared by all lists, each
// holding a record with its list, its place in the list's file and a
// recently-used bit. When all are in use a clock hand finds the slot to reuse.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "winsys/win16_types.h"

namespace ordano::config {

class RecordCache {
  public:
    static constexpr std::size_t kSlots = 256;

    struct Entry {
        INT list = 0;
        std::size_t file_index = 0; // the record's place among the list's records in its file
        std::vector<std::uint8_t> record;
    };

    // The matching entry of `list` that comes first in the file; marks it used.
    const Entry* find(INT list, const std::function<bool(const std::vector<std::uint8_t>&)>& matches);
    void put(INT list, std::size_t file_index, std::vector<std::uint8_t> record);
    void drop_list(INT list);
    void drop_all();

    std::size_t count_of(INT list) const;
    // The list's entries in file order.
    std::vector<const Entry*> entries_of(INT list) const;

  private:
    struct Slot {
        bool used = false;
        bool recent = false;
        Entry entry;
    };
    std::size_t free_slot();

    std::array<Slot, kSlots> slots_{};
    std::size_t hand_ = 0;
};

} // namespace ordano::config
