#include "desktop/core/window_table.h"

#include <algorithm>

namespace ordano::desktop {

bool WindowTable::add(HWND window) {
    if (window == 0 || contains(window)) return false;
    auto free = std::find(slots_.begin(), slots_.end(), HWND{0});
    if (free == slots_.end()) return false;
    *free = window;
    return true;
}

bool WindowTable::remove(HWND window) {
    if (window == 0) return false;
    const auto used_slots = used();
    auto last = std::find(used_slots.rbegin(), used_slots.rend(), window);
    if (last == used_slots.rend()) return false;
    const auto index = static_cast<std::size_t>(used_slots.rend() - last - 1);
    std::copy(slots_.begin() + index + 1, slots_.end(), slots_.begin() + index);
    slots_.back() = 0;
    return true;
}

int WindowTable::slot_of(HWND window) const {
    if (window == 0) return -1;
    const auto used_slots = used();
    auto found = std::find(used_slots.begin(), used_slots.end(), window);
    return found == used_slots.end() ? -1 : static_cast<int>(found - used_slots.begin());
}

std::span<const HWND> WindowTable::used() const {
    auto end = std::find(slots_.begin(), slots_.end(), HWND{0});
    return {slots_.data(), static_cast<std::size_t>(end - slots_.begin())};
}

} // namespace ordano::desktop
