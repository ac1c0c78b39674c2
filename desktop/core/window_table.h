// The desktop's table of top-level windows (its own and the search
// program's): 100 slots, used slots contiguous from slot 0 in insertion order.
#pragma once

#include <array>
#include <span>

#include "winsys/win16_types.h"

namespace ordano::desktop {

class WindowTable {
  public:
    static constexpr int kSlots = 100;

    void clear() { slots_.fill(0); }
    // Into the first free slot unless present or full; false when not added.
    bool add(HWND window);
    // Removes its last occurrence; later slots move down by one.
    bool remove(HWND window);
    bool contains(HWND window) const { return slot_of(window) >= 0; }
    int slot_of(HWND window) const;
    HWND at(int slot) const { return slots_[slot]; }
    // The used slots.
    std::span<const HWND> used() const;

  private:
    std::array<HWND, kSlots> slots_{};
};

} // namespace ordano::desktop
