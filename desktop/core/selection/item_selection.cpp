/*
 * Keeps the selected, focus and busy flags of a window's items in step with what is drawn, and
 * walks the window's slots. Most changes set the flag first and then invalidate the area, so the
 * next paint shows the new state; mark_for_transit draws its overlay directly instead. Selection
 * and focus are independent flags, and the busy mark is changed only on selected items here.
 */
#include "desktop/core/selection/item_selection.h"

#include <algorithm>

#include "desktop/core/help/help_topics.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/items/item_view.h"

namespace ordano::desktop {

namespace {

constexpr int kBusyOverlayIcon = 115;

void set_flag(HLOCAL item, WORD ItemRecord::*flag, bool on) {
    if (LockedItem i(item); i) (*i).*flag = on ? 1 : 0;
}

void invalidate_title(HWND window, HLOCAL item) {
    const RECT r = item_title_rect(window, item);
    InvalidateRect(window, &r, TRUE);
}

} // namespace

void repaint_item(HWND window, HLOCAL item) {
    RECT r = item_icon_rect(window, item);
    InvalidateRect(window, &r, TRUE);
    invalidate_title(window, item);
}

void select_item(DesktopState& s, HWND window, HLOCAL item, bool on) {
    if (!is_item_record(item)) return;
    set_flag(item, &ItemRecord::selected, on);
    repaint_item(window, item);
    if (on) post_item_topic(s, window, item);
}

void select_all(DesktopState&, HWND window, WORD mask, HLOCAL except) {
    for (HLOCAL item : window_items(window)) {
        {
            LockedItem i(item);
            // Items already selected are skipped too, so only titles that change are repainted.
            if (!i || item == except || (i->kind & mask) == 0 || i->busy != 0 || i->selected != 0) continue;
            i->selected = 1;
        }
        invalidate_title(window, item);
    }
}

void deselect_all(DesktopState&, HWND window, WORD mask, HLOCAL except) {
    for (HLOCAL item : window_items(window)) {
        {
            LockedItem i(item);
            // Busy items are not spared here, unlike in select_all.
            if (!i || item == except || (i->kind & mask) == 0 || i->selected == 0) continue;
            i->selected = 0;
        }
        invalidate_title(window, item);
    }
}

void select_only(DesktopState& s, HWND window, HLOCAL item) {
    // The others go first. The item itself is selected only if it was not, so its help topic is
    // not posted again for nothing.
    deselect_all(s, window, kMaskAll, item);
    if (!item_selected(item)) select_item(s, window, item, true);
}

void focus_item(HWND window, HLOCAL item, bool on) {
    {
        LockedItem i(item);
        if (!i || (i->focus != 0) == on) return;
        i->focus = on ? 1 : 0;
    }
    // The paint draws the frame from the flag, over the icon.
    const RECT icon = item_icon_rect(window, item);
    InvalidateRect(window, &icon, TRUE);
}

void unfocus(HWND window) {
    if (const HLOCAL item = focused_item(window); item != 0) focus_item(window, item, false);
}

void mark_for_transit(DesktopState& s, HWND window, bool on, WORD mask) {
    const HICON overlay = on ? LoadIcon(s.language, MAKEINTRESOURCE(kBusyOverlayIcon)) : 0;
    for (HLOCAL item : window_items(window)) {
        {
            LockedItem i(item);
            // Removing a mark also requires the selected flag, so an item has to stay selected
            // until its mark is gone. Items already in the wanted state are left alone.
            if (!i || i->selected == 0 || (i->kind & mask) == 0 || (i->busy != 0) == on) continue;
            i->busy = on ? 1 : 0;
        }
        if (on) {
            const RECT icon = item_icon_rect(window, item);
            HDC dc = GetDC(window);
            // Drawn straight to the window, so the mark is visible without waiting for a paint
            // message.
            DrawIcon(dc, icon.left + 3, icon.top + 3, overlay);
            ReleaseDC(window, dc);
        } else {
            const RECT icon = item_icon_rect(window, item);
            InvalidateRect(window, &icon, TRUE);
        }
    }
}

HLOCAL first_item(HWND window) {
    LockedWindow w(window_record(window));
    if (!w) return 0;
    for (HLOCAL item : w->items)
        if (item != 0) return item;
    return 0;
}

HLOCAL next_item(HWND window, HLOCAL from, bool forward) {
    LockedWindow w(window_record(window));
    if (!w) return 0;
    // A `from` of 0 would match the first empty slot, so callers without a focused item use
    // first_item instead.
    const auto at = std::find(std::begin(w->items), std::end(w->items), from);
    // An unknown `from` starts one slot outside the walk: forward from the last slot, so slot 0 is
    // looked at first, backward from slot 0, so the last one is.
    const int start = at == std::end(w->items) ? (forward ? kWindowSlots - 1 : 0)
                                               : static_cast<int>(at - std::begin(w->items));
    for (int step = 1; step < kWindowSlots; ++step) {
        // Going back adds kWindowSlots - step, which keeps the sum from turning negative before
        // the remainder: from slot 0, step 1 gives the last slot.
        const int slot = (start + (forward ? step : kWindowSlots - step)) % kWindowSlots;
        if (w->items[slot] != 0 && w->items[slot] != from) return w->items[slot];
    }
    return 0;
}

int scroll_delta_into_view(int centre_y, int row_height, int top, int bottom) {
    // With rows of 60 and a client from 0 to 300, a centre at 280 gives 40 and ends at 240; a
    // centre at -10 gives -70 and ends at 60. Both leave one row to the edge.
    if (centre_y > bottom - row_height) return centre_y + row_height - bottom;
    if (centre_y < top) return -(top - centre_y + row_height);
    return 0;
}

void scroll_into_view(DesktopState& s, HWND window, HLOCAL item) {
    if (!is_item_record(item)) return;
    RECT client;
    GetClientRect(window, &client);
    const POINT centre = item_icon_centre(window, item);
    const int delta = scroll_delta_into_view(centre.y, s.grid.row_height, client.top, client.bottom);
    if (delta != 0) scroll_vertically(window, kDelta, delta);
}

} // namespace ordano::desktop
