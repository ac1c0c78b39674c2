/*
 * Converts a menu tree to a flat byte record and back by recursion. Each item is followed directly
 * by its whole subtree, and the child count stored with it tells the reader where that subtree
 * ends. Both directions must keep this order.
 */
#include "winsys/kernel/resources/menu_template.h"

#include "winsys/kernel/resources/resource_constants.h"

namespace winsys::resources {
namespace {

// The mask is 0x487B; an item with a bit outside it, such as MF_BITMAP or MF_OWNERDRAW, is refused
// on decoding.
constexpr UINT kKnownItemFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK |
                                 MF_MENUBREAK | MF_SEPARATOR | MF_HELP;

void encode_items(ByteWriter& out, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        out.u16(static_cast<std::uint16_t>(item.flags));
        out.u16(item.id);
        out.u16(static_cast<std::uint16_t>(item.children.size()));
        out.text16(item.text);
        encode_items(out, item.children);
    }
}

// Top-level items have depth 1, so items at depth 8 are accepted but may not have children. On
// false, items may be partly filled and decode_menu drops it.
bool decode_items(ByteReader& in, std::size_t count, int depth, std::vector<MenuItem>& items) {
    if (count > 0 && depth > kMaxMenuDepth) return false;
    // Each item takes at least 8 bytes: a count beyond that is corrupt, and
    // refusing it early keeps a hostile count from reserving memory.
    if (count > in.remaining() / 8) return false;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        MenuItem item;
        item.flags = in.u16();
        item.id = in.u16();
        std::size_t children = in.u16();
        item.text = in.text16();
        if (in.failed() || (item.flags & ~kKnownItemFlags) != 0) return false;
        // Only popups may own children, though a popup with none is accepted.
        if (children > 0 && !item.is_popup()) return false;
        if (item.is_popup() && item.is_separator()) return false;
        // The children's bytes come before the next sibling's, so they must be consumed here.
        if (!decode_items(in, children, depth + 1, item.children)) return false;
        items.push_back(std::move(item));
    }
    return true;
}

} // namespace

bool MenuItem::is_popup() const { return (flags & MF_POPUP) != 0; }
bool MenuItem::is_separator() const { return (flags & MF_SEPARATOR) != 0; }

std::vector<std::uint8_t> encode_menu(const MenuTemplate& menu) {
    ByteWriter out;
    out.u16(static_cast<std::uint16_t>(menu.items.size()));
    encode_items(out, menu.items);
    return out.take();
}

Result<MenuTemplate, FormatError> decode_menu(std::span<const std::uint8_t> record) {
    ByteReader in(record);
    MenuTemplate menu;
    std::size_t count = in.u16();
    if (in.failed()) return fail(FormatError::truncated);
    // An oversized count is refused without a failed read, so it is reported as bad_record rather
    // than truncated.
    if (!decode_items(in, count, 1, menu.items))
        return fail(in.failed() ? FormatError::truncated : FormatError::bad_record);
    if (!in.at_end()) return fail(FormatError::trailing_bytes);
    return menu;
}

} // namespace winsys::resources
