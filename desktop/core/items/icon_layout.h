// The arithmetic of the icon grid: where icons and titles stand, how far a
// window's content reaches, and where a scroll request leads. No platform calls.
#pragma once

#include <span>
#include <vector>

#include "winsys/win16_types.h"

namespace ordano::desktop {

struct IconGrid {
    int spacing = 75;     // column spacing
    int row_height = 0;   // icon height + 2 x text height
    int first_x = 37;     // first column centre
    int first_y = 0;      // first row centre
};

// The grid at log-in: the first centres are the halves of spacing and row height.
IconGrid login_grid(int spacing, int icon_height, int text_height);
// After a WIN.INI change: the first row centre is the icon height.
IconGrid changed_grid(int spacing, int icon_height, int text_height);

RECT icon_rect_at(POINT centre, SIZE icon);
POINT rect_centre(const RECT& r);
RECT title_rect_below(const RECT& icon, SIZE extent);

struct Placement {
    std::vector<POINT> centres; // in slot order
    int content_height = 0;
};

// Places items of these kinds, in order, for a client width.
Placement place_icons(std::span<const WORD> kinds, const IconGrid& grid, int width);

// Where an item added at the end goes: `previous` is the centre and kind of
// the item in the slot before (none for slot 0); `later_items` whether
// occupied slots follow. `grows` is set when a new row starts after the last item.
struct EndPlacement {
    POINT centre{};
    bool grows = false;
};
EndPlacement place_at_end(const POINT* previous, WORD previous_kind, bool later_items, const IconGrid& grid,
                          int client_right);

// Vertical scrolling: the new origin for a request.
enum ScrollRequest : int { kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kThumb = 4, kDelta = 10 };
int scroll_target(int request, int position, int maximum, int client_height, int argument);

// The vertical scroll maximum for a content and client height.
inline int scroll_maximum(int content_height, int client_height) {
    return client_height < content_height ? content_height - client_height : 0;
}

} // namespace ordano::desktop
