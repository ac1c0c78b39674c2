// A menu resource: the bar's items, popups holding their own items.
//
// Record: u16 item count, then each item in order:
//   u16 flags (MF_*), u16 command id, u16 child count, u16 text length, text,
//   then its children (popups only).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "winsys/base/context/result.h"
#include "winsys/kernel/resources/resource_format.h"
#include "winsys/win16_types.h"

namespace winsys::resources {

// Deeper nesting is refused by the compiler and the reader alike.
inline constexpr int kMaxMenuDepth = 8;

struct MenuItem {
    std::string text;  // ANSI, with '&' mnemonics and '\t' before a key hint
    WORD id = 0;       // command id; 0 for popups and separators
    UINT flags = 0;    // MF_* (MF_POPUP, MF_SEPARATOR, MF_GRAYED, ...)
    std::vector<MenuItem> children;

    bool is_popup() const;
    bool is_separator() const;
};

struct MenuTemplate {
    std::vector<MenuItem> items;
};

std::vector<std::uint8_t> encode_menu(const MenuTemplate& menu);
Result<MenuTemplate, FormatError> decode_menu(std::span<const std::uint8_t> record);

} // namespace winsys::resources
