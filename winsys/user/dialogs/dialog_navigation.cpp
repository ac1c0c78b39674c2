/*
 * Picks the next control by index from a snapshot of styles and flags, with no window calls. Both
 * searches advance with step, which wraps at the ends, and count their tries so that they stop
 * when no control can take the focus.
 */
#include "winsys/user/dialogs/dialog_navigation.h"

#include "winsys/base/charset/code_pages.h"
#include "winsys/kernel/resources/resource_constants.h"

namespace winsys::user::dialogs {

namespace {

bool can_focus(const NavItem& item) { return item.visible && item.enabled; }

// Adding size before subtracting keeps the unsigned index from wrapping below zero: from 0 of 3,
// previous gives (0 + 3 - 1) % 3 = 2. The size must not be 0.
std::size_t step(std::size_t i, std::size_t size, bool previous) {
    return previous ? (i + size - 1) % size : (i + 1) % size;
}

std::size_t group_start(std::span<const NavItem> items, std::size_t from) {
    std::size_t i = from;
    while (i > 0 && (items[i].style & WS_GROUP) == 0) --i;
    return i;
}

std::size_t group_end(std::span<const NavItem> items, std::size_t start) {
    std::size_t i = start + 1;
    while (i < items.size() && (items[i].style & WS_GROUP) == 0) ++i;
    return i; // one past the group's last control
}

} // namespace

std::optional<std::size_t> next_tab_item(std::span<const NavItem> items, std::optional<std::size_t> from,
                                         bool previous) {
    const std::size_t n = items.size();
    if (n == 0) return std::nullopt;
    std::size_t i = from.has_value() && *from < n ? step(*from, n, previous) : (previous ? n - 1 : 0);
    // After n tries the search has come back to `from`, so a lone tab stop is its own successor.
    for (std::size_t tried = 0; tried < n; ++tried, i = step(i, n, previous)) {
        if ((items[i].style & WS_TABSTOP) != 0 && can_focus(items[i])) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> next_group_item(std::span<const NavItem> items, std::size_t from, bool previous) {
    if (from >= items.size()) return std::nullopt;
    const std::size_t start = group_start(items, from);
    const std::size_t size = group_end(items, start) - start;
    // Stepping by offset keeps the wrap inside the group: with start 2 and size 3, next from 4
    // gives 2.
    std::size_t offset = from - start;
    for (std::size_t tried = 0; tried < size; ++tried) {
        offset = step(offset, size, previous);
        if (can_focus(items[start + offset])) return start + offset;
    }
    return std::nullopt;
}

bool has_mnemonic(std::string_view text, char key) {
    const auto folded = [](char c) { return charset::ansi_upper(static_cast<unsigned char>(c)); };
    // The first single '&' decides, and one at the very end marks nothing. In "A&&B&C" the pair is
    // skipped and the key is C.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return folded(text[i + 1]) == folded(key);
    }
    return false;
}

} // namespace winsys::user::dialogs
