/*
 * Computes positions from plain numbers, without reading windows or records. A grid gives the
 * spacing and the first centre; place_icons lays out a whole window on it, and place_at_end
 * continues from one existing item by the same right margin. Icon and title rectangles are derived
 * from a centre, all in content coordinates.
 */
#include "desktop/core/items/icon_layout.h"

#include <algorithm>

#include "desktop/core/items/item_record.h"

namespace ordano::desktop {

namespace {

bool stored_kind(WORD kind) { return (kind & kMaskStored) != 0; }

} // namespace

// With spacing 75, icon height 32 and text height 13, rows are 58 apart and the first centre is at
// 37, 29.
IconGrid login_grid(int spacing, int icon_height, int text_height) {
    IconGrid g;
    g.spacing = spacing;
    g.row_height = icon_height + 2 * text_height;
    g.first_x = spacing / 2;
    g.first_y = g.row_height / 2;
    return g;
}

IconGrid changed_grid(int spacing, int icon_height, int text_height) {
    IconGrid g = login_grid(spacing, icon_height, text_height);
    g.first_y = icon_height;
    return g;
}

// A 32 by 32 icon centred at 37, 29 gives 18, 10, 56, 48. Both sides grow equally, so rect_centre
// returns the same centre again.
RECT icon_rect_at(POINT centre, SIZE icon) {
    return RECT{static_cast<INT>(centre.x - icon.cx / 2 - 3), static_cast<INT>(centre.y - icon.cy / 2 - 3),
                static_cast<INT>(centre.x + icon.cx / 2 + 3), static_cast<INT>(centre.y + icon.cy / 2 + 3)};
}

POINT rect_centre(const RECT& r) {
    return POINT{static_cast<INT>((r.left + r.right) / 2), static_cast<INT>((r.top + r.bottom) / 2)};
}

RECT title_rect_below(const RECT& icon, SIZE extent) {
    const POINT c = rect_centre(icon);
    // For a 32-pixel icon, 19 is half its height plus the 3-pixel border, so the title starts
    // where the icon rectangle ends.
    return RECT{static_cast<INT>(c.x - extent.cx / 2 - 2), static_cast<INT>(c.y + 19),
                static_cast<INT>(c.x + extent.cx / 2 + 2), static_cast<INT>(c.y + 19 + extent.cy)};
}

Placement place_icons(std::span<const WORD> kinds, const IconGrid& grid, int width) {
    Placement p;
    int x = grid.first_x;
    int y = grid.first_y;
    // Starting with a stored kind keeps a window whose first item is stored from skipping its
    // first row.
    WORD previous = kItemDocument;
    for (WORD kind : kinds) {
        // Places, services and the printer first; stored items begin a row of their own.
        if (x > width - 20 || (!stored_kind(previous) && stored_kind(kind))) {
            y += grid.row_height;
            x = grid.first_x;
        }
        p.centres.push_back(POINT{static_cast<INT>(x), static_cast<INT>(y)});
        x += grid.spacing;
        previous = kind;
    }
    // y is the last row's centre; an empty list gets the height of one row.
    p.content_height = grid.first_y + y + 5;
    return p;
}

EndPlacement place_at_end(const POINT* previous, WORD previous_kind, bool later_items, const IconGrid& grid,
                          int client_right) {
    EndPlacement e;
    if (previous == nullptr) {
        e.centre = POINT{static_cast<INT>(grid.first_x), static_cast<INT>(grid.first_y)};
        return e;
    }
    int x = previous->x + grid.spacing;
    int y = previous->y;
    // After a place, service or printer a new row starts whatever the new item is, since its kind
    // is not passed in.
    if (client_right < x + 20 || !stored_kind(previous_kind)) {
        x = grid.first_x;
        y += grid.row_height;
        e.grows = !later_items;
    }
    e.centre = POINT{static_cast<INT>(x), static_cast<INT>(y)};
    return e;
}

int scroll_target(int request, int position, int maximum, int client_height, int argument) {
    switch (request) {
    case kLineUp: return std::max(position - 15, 0);
    case kLineDown: return std::min(position + 15, maximum);
    case kPageUp: return std::max(position - client_height, 0);
    case kPageDown: return std::min(position + client_height, maximum);
    case kThumb: return std::max(argument, 0);
    // The upper bound is kept at 0 or more because std::clamp needs its bounds in order.
    case kDelta: return std::clamp(position + argument, 0, std::max(maximum, 0));
    default: return position;
    }
}

} // namespace ordano::desktop
