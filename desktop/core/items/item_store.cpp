/*
 * Keeps the desktop's items as separate local memory blocks, whose handles stand in the 100 slots
 * of a window record; the record's own handle is in word 0 of the window. Slot order is the order
 * of layout and search, and a zero slot is free. Accessors lock a record, copy one value out and
 * return zero or empty when there is no record. Rectangles are stored in content coordinates, and
 * the scroll origin is subtracted for drawing and hit tests. An item is added to a slot first,
 * then positioned, measured and invalidated, in that order.
 */
#include "desktop/core/items/item_store.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "desktop/core/items/zoom.h"
#include "desktop/core/message_routine.h"
#include "shared/field_copy.h"

namespace ordano::desktop {

namespace {

constexpr WORD kCmdArrangeIcons = 1106;

SIZE icon_size() { return SIZE{static_cast<INT>(GetSystemMetrics(SM_CXICON)), static_cast<INT>(GetSystemMetrics(SM_CYICON))}; }

POINT scroll_origin(HWND window) {
    LockedWindow w(window_record(window));
    return w ? POINT{w->scroll_x, w->scroll_y} : POINT{0, 0};
}

// Content to client coordinates: with scroll_y 30, a top of 50 becomes 20.
RECT shifted(RECT r, POINT origin) {
    OffsetRect(&r, -origin.x, -origin.y);
    return r;
}

// Returns the first match in slot order, or 0. It walks a copy of the slots and locks one item at
// a time.
template <typename Predicate>
HLOCAL first_where(HWND window, Predicate&& keep) {
    for (HLOCAL item : window_items(window)) {
        LockedItem i(item);
        if (i && keep(*i)) return item;
    }
    return 0;
}

} // namespace

// The IsWindow check lets callers pass the handle of a window that is already gone; they get 0.
HLOCAL window_record(HWND window) { return window != 0 && IsWindow(window) ? GetWindowWord(window, 0) : 0; }

// LHND clears the block, so all slots start free and layout_width starts as never laid out. If
// memory runs out, word 0 becomes 0 and the accessors return their empty values.
bool attach_window_record(DesktopState& s, HWND window) {
    const HLOCAL record = LocalAlloc(LHND, sizeof(WindowRecord));
    SetWindowWord(window, 0, record);
    if (record == 0) s.last_error = kMsgOutOfMemory;
    return record != 0;
}

// Frees the record alone. The items are blocks of their own, so free_items must come first or
// their handles are lost.
void free_window_record(HWND window) {
    const HLOCAL record = window_record(window);
    if (record == 0) return;
    // Cleared before the free, so that no later lookup finds the dead handle.
    SetWindowWord(window, 0, 0);
    LocalFree(record);
}

// Tells an item by the size of its block, for handles that may name something else by now.
bool is_item_record(HLOCAL item) {
    return item != 0 && LocalSize(item) == sizeof(ItemRecord) && (LocalFlags(item) & LMEM_DISCARDED) == 0;
}

// The 0 for a missing item matches no mask, so callers testing a kind against a mask pass over it.
WORD item_kind(HLOCAL item) {
    LockedItem i(item);
    return i ? i->kind : 0;
}
DWORD item_location(HLOCAL item) {
    LockedItem i(item);
    return i ? i->location : 0;
}
std::string item_title(HLOCAL item) {
    LockedItem i(item);
    // The field need not end in a zero when all 25 bytes are used, hence the bounded length.
    return i ? std::string(i->title_text, strnlen(i->title_text, sizeof i->title_text)) : std::string();
}
std::string item_dos_name(HLOCAL item) {
    LockedItem i(item);
    return i ? std::string(i->dos_name, strnlen(i->dos_name, sizeof i->dos_name)) : std::string();
}
HWND item_holder(HLOCAL item) {
    LockedItem i(item);
    return i ? i->holder : 0;
}
HWND item_opened(HLOCAL item) {
    LockedItem i(item);
    return i ? i->opened : 0;
}
void set_item_opened(HLOCAL item, HWND window) {
    if (LockedItem i(item); i) i->opened = window;
}
bool item_busy(HLOCAL item) {
    LockedItem i(item);
    return i && i->busy != 0;
}
void set_item_busy(HLOCAL item, bool busy) {
    if (LockedItem i(item); i) i->busy = busy ? 1 : 0;
}
bool item_selected(HLOCAL item) {
    LockedItem i(item);
    return i && i->selected != 0;
}

DWORD window_location(HWND window) {
    LockedWindow w(window_record(window));
    return w ? w->location : 0;
}
std::string window_path(HWND window) {
    LockedWindow w(window_record(window));
    return w ? std::string(w->path, strnlen(w->path, sizeof w->path)) : std::string();
}
HWND window_opener(HWND window) {
    LockedWindow w(window_record(window));
    return w ? w->opener : 0;
}
HLOCAL window_shown_item(HWND window) {
    LockedWindow w(window_record(window));
    return w ? w->opener_item : 0;
}
char window_list_mode(HWND window) {
    LockedWindow w(window_record(window));
    return w ? w->list_mode : 0;
}

// Busy alone or selected alone is not enough; both marks together mean transit.
bool item_in_transit(HLOCAL item) {
    LockedItem i(item);
    return i && i->busy != 0 && i->selected != 0;
}

// The test for 0 is needed because a free slot holds 0 and would match.
bool window_holds(HWND window, HLOCAL item) {
    LockedWindow w(window_record(window));
    return w && item != 0 && std::find(std::begin(w->items), std::end(w->items), item) != std::end(w->items);
}

// A snapshot: the caller may add or remove items while walking it, but a handle freed meanwhile
// stays in the copy.
std::vector<HLOCAL> window_items(HWND window) {
    std::vector<HLOCAL> items;
    LockedWindow w(window_record(window));
    if (!w) return items;
    for (HLOCAL item : w->items)
        if (item != 0) items.push_back(item);
    return items;
}

// Counts items with at least one bit of the mask, so mask 5 counts documents and compartments
// together.
int count_items(HWND window, WORD mask) {
    int n = 0;
    for (HLOCAL item : window_items(window)) n += (item_kind(item) & mask) != 0;
    return n;
}

int count_selected(HWND window, WORD mask) {
    int n = 0;
    for (HLOCAL item : window_items(window)) {
        LockedItem i(item);
        n += i && i->selected != 0 && (i->kind & mask) != 0;
    }
    return n;
}

HLOCAL first_selected(HWND window, WORD mask) {
    return first_where(window, [mask](const ItemRecord& i) { return i.selected != 0 && (i.kind & mask) != 0; });
}
HLOCAL first_busy(HWND window, WORD mask) {
    return first_where(window, [mask](const ItemRecord& i) { return i.busy != 0 && (i.kind & mask) != 0; });
}
HLOCAL focused_item(HWND window) {
    return first_where(window, [](const ItemRecord& i) { return i.focus != 0; });
}
// Compares at most 25 characters and respects case, unlike find_by_dos_name.
HLOCAL find_by_title(HWND window, const char* title) {
    return first_where(window, [title](const ItemRecord& i) {
        return std::strncmp(i.title_text, title, sizeof i.title_text) == 0;
    });
}
HLOCAL find_by_dos_name(HWND window, const char* dos_name) {
    return first_where(window, [dos_name](const ItemRecord& i) {
        // One byte longer than the field, because lstrcmpi needs a terminator and 13 characters
        // may fill the field.
        char name[sizeof i.dos_name + 1] = {};
        std::memcpy(name, i.dos_name, sizeof i.dos_name);
        return lstrcmpi(name, dos_name) == 0;
    });
}

// In client coordinates, valid until the window scrolls or the item moves; a missing item gives an
// empty rectangle.
RECT item_icon_rect(HWND window, HLOCAL item) {
    LockedItem i(item);
    return i ? shifted(i->icon, scroll_origin(window)) : RECT{};
}
RECT item_title_rect(HWND window, HLOCAL item) {
    LockedItem i(item);
    return i ? shifted(i->title, scroll_origin(window)) : RECT{};
}
POINT item_icon_centre(HWND window, HLOCAL item) { return rect_centre(item_icon_rect(window, item)); }

// Busy items can still be hit by their icon, but not by their title. Where icons overlap, the
// lower slot wins.
HLOCAL hit_icon(HWND window, POINT client, WORD mask) {
    const POINT origin = scroll_origin(window);
    return first_where(window, [&](const ItemRecord& i) {
        const RECT r = shifted(i.icon, origin);
        return (i.kind & mask) != 0 && PtInRect(&r, client);
    });
}
HLOCAL hit_title(HWND window, POINT client, WORD mask) {
    const POINT origin = scroll_origin(window);
    return first_where(window, [&](const ItemRecord& i) {
        const RECT r = shifted(i.title, origin);
        return (i.kind & mask) != 0 && i.busy == 0 && PtInRect(&r, client);
    });
}

// The caller owns the font and deletes it.
HFONT create_title_font(const DesktopState& s) {
    return CreateFont(s.font_height, s.font_width, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Helv");
}

// Titles hang from the icon rectangles, so icons must be in place before this runs. One device
// context and font serve the whole list.
void measure_titles(const DesktopState& s, HWND window, const std::vector<HLOCAL>& items) {
    HDC dc = GetDC(window);
    HFONT font = create_title_font(s);
    HGDIOBJ old = SelectObject(dc, font);
    for (HLOCAL item : items) {
        LockedItem i(item);
        if (!i) continue;
        const int length = static_cast<int>(strnlen(i->title_text, sizeof i->title_text));
        // The result packs the width in the low word and the height in the high word.
        const DWORD extent = GetTextExtent(dc, i->title_text, length);
        i->title = title_rect_below(i->icon, SIZE{static_cast<INT>(LOWORD(extent)), static_cast<INT>(HIWORD(extent))});
    }
    // The old font goes back first, since a font still selected into a device context must not be
    // deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(window, dc);
}

void measure_title(const DesktopState& s, HWND window, HLOCAL item) { measure_titles(s, window, {item}); }

// Creates an item in the first free slot with its icon centred on the content origin; the caller
// has to place and measure it. Returns 0 without a record, a free slot or memory, but sets
// last_error only for memory.
HLOCAL add_fixed_item(DesktopState& s, HWND window, DWORD location, const char* title, const char* dos_name,
                      int icon_id, WORD kind) {
    // The record stays locked across LocalAlloc, which may move unlocked blocks, so that the slot
    // pointer below remains valid.
    LockedWindow w(window_record(window));
    if (!w) return 0;
    HLOCAL* slot = std::find(std::begin(w->items), std::end(w->items), HLOCAL{0});
    if (slot == std::end(w->items)) return 0;
    const HLOCAL item = LocalAlloc(LHND, sizeof(ItemRecord));
    if (item == 0) {
        s.last_error = kMsgOutOfMemory;
        return 0;
    }
    {
        LockedItem i(item);
        copy_field(i->title_text, title != nullptr ? title : "");
        copy_field(i->dos_name, dos_name != nullptr ? dos_name : "");
        i->location = location;
        i->kind = kind;
        i->icon_handle = LoadIcon(s.language, MAKEINTRESOURCE(icon_id));
        i->holder = window;
        i->type_key.doc_type = kDocTypeNotSet;
        i->icon = icon_rect_at(POINT{0, 0}, icon_size());
    }
    *slot = item;
    return item;
}

// Adds one item to the first free slot and places it beside its predecessor, leaving the other
// icons where they are. A full window or lack of memory is reported to the user and gives 0.
HLOCAL add_item_at_end(DesktopState& s, HWND window, const char* title, const char* dos_name,
                       const TypeKey& type_key, DWORD location, int icon_id, WORD kind) {
    int slot = -1;
    POINT previous{};
    WORD previous_kind = 0;
    bool later = false;
    {
        LockedWindow w(window_record(window));
        if (!w) return 0;
        for (int i = 0; i < kWindowSlots; ++i) {
            // Finds the first gap and whether anything follows it: with slots 0 to 4 and 6 taken,
            // slot is 5 and later is true.
            if (w->items[i] == 0 && slot < 0) slot = i;
            else if (w->items[i] != 0 && slot >= 0) later = true;
        }
        // The slot before the first free one is occupied, so every slot but 0 has a predecessor to
        // continue from.
        if (slot > 0 && w->items[slot - 1] != 0) {
            LockedItem p(w->items[slot - 1]);
            previous = rect_centre(p->icon);
            previous_kind = p->kind;
        }
    }
    // Checked here because add_fixed_item returns the same 0 for a full window as for lack of
    // memory.
    if (slot < 0) {
        char name[41] = {};
        GetWindowText(window, name, sizeof name);
        show_error(s, kMsgWindowFull, window, kCaptionNone, name, MB_ICONEXCLAMATION);
        return 0;
    }
    const HLOCAL item = add_fixed_item(s, window, location, title, dos_name, icon_id, kind);
    if (item == 0) {
        show_error(s, kMsgOutOfMemory, window, kCaptionCreating, title, MB_ICONHAND);
        return 0;
    }
    RECT client;
    GetClientRect(window, &client);
    const EndPlacement end =
        place_at_end(slot > 0 ? &previous : nullptr, previous_kind, later, s.grid, client.right);
    {
        LockedItem i(item);
        // Replaces the type key add_fixed_item left unset.
        i->type_key = type_key;
        i->icon = icon_rect_at(end.centre, icon_size());
    }
    measure_title(s, window, item);
    if (end.grows) {
        LockedWindow w(window_record(window));
        // One more row: a content height of 121 with rows of 58 becomes 179, and in a client area
        // 150 high the scroll maximum is then 29.
        w->content_height = static_cast<INT>(w->content_height + s.grid.row_height);
        if (w->content_height > client.bottom) {
            w->scroll_max = static_cast<INT>(w->content_height - client.bottom);
            SetScrollRange(window, SB_VERT, 0, w->scroll_max, TRUE);
        }
    }
    // The rectangles are read only now, after placing and measuring, so the areas redrawn are the
    // final ones.
    RECT r = item_icon_rect(window, item);
    InvalidateRect(window, &r, TRUE);
    r = item_title_rect(window, item);
    InvalidateRect(window, &r, TRUE);
    return item;
}

// The copy takes kind, icon and type key from the source item, and its location from the target
// window. The source item is left unchanged and has to exist until zoom has read its rectangle.
HLOCAL copy_item_into_window(DesktopState& s, HWND source, HLOCAL item, HWND target, const char* title,
                             const char* dos_name, POINT centre) {
    // Tested first, so that a 0 from add_fixed_item below can be reported as lack of memory.
    if (count_items(target, kMaskAll) >= kWindowSlots) {
        char name[41] = {};
        GetWindowText(target, name, sizeof name);
        show_error(s, kMsgWindowFull, target, kCaptionNone, name, MB_ICONEXCLAMATION);
        return 0;
    }
    WORD kind = 0;
    HICON icon = 0;
    TypeKey key{};
    {
        LockedItem i(item);
        if (!i) return 0;
        kind = i->kind;
        icon = i->icon_handle;
        key = i->type_key;
    }
    const HLOCAL copy = add_fixed_item(s, target, window_location(target), title, dos_name, 0, kind);
    if (copy == 0) {
        show_error(s, kMsgOutOfMemory, target, kCaptionCreating, title, MB_ICONHAND);
        return 0;
    }
    POINT origin{0, 0};
    {
        LockedWindow w(window_record(target));
        origin = POINT{w->scroll_x, w->scroll_y};
    }
    {
        LockedItem i(copy);
        // Both items use the same icon handle; it replaces the one loaded for id 0.
        i->icon_handle = icon;
        i->type_key = key;
        // centre is in the target's client coordinates, so the scroll origin is added: y 40 in a
        // window scrolled by 30 is stored as 70.
        i->icon = icon_rect_at(POINT{static_cast<INT>(centre.x + origin.x), static_cast<INT>(centre.y + origin.y)},
                               icon_size());
    }
    measure_title(s, target, copy);
    zoom(source, item_icon_rect(source, item), target, item_icon_rect(target, copy));
    RECT r = item_icon_rect(target, copy);
    InvalidateRect(target, &r, TRUE);
    r = item_title_rect(target, copy);
    InvalidateRect(target, &r, TRUE);
    return copy;
}

// An item the window does not hold is ignored, so a second removal of the same handle does
// nothing.
void remove_item(HWND window, HLOCAL item) {
    if (!window_holds(window, item)) return;
    bool empty = true;
    {
        LockedWindow w(window_record(window));
        if (!w) return;
        // Both areas are invalidated before the item is freed, as their rectangles come from its
        // record.
        RECT r = item_icon_rect(window, item);
        InvalidateRect(window, &r, TRUE);
        r = item_title_rect(window, item);
        InvalidateRect(window, &r, TRUE);
        // The loop runs to the end even after the item is found, because it also learns whether
        // any other slot is occupied.
        for (HLOCAL& slot : w->items) {
            if (slot == item) slot = 0;
            empty = empty && slot == 0;
        }
    }
    LocalFree(item);
    // Posted, so the emptied window is arranged only after the caller has finished its own work.
    if (empty) PostMessage(window, WM_COMMAND, kCmdArrangeIcons, 0);
}

// Frees the items whose kind matches the mask and keeps the rest in their slots, leaving gaps that
// later additions fill.
void free_items(HWND window, WORD mask) {
    LockedWindow w(window_record(window));
    if (!w) return;
    for (HLOCAL& slot : w->items) {
        if (slot == 0 || (item_kind(slot) & mask) == 0) continue;
        LocalFree(slot);
        slot = 0;
    }
    w->scroll_x = w->scroll_y = 0;
    // Marks the window as never laid out, since the positions of kept items belong to the old
    // arrangement.
    w->layout_width = 0;
    w->content_height = 0;
}

} // namespace ordano::desktop
