/*
 * Paints a menu bar's items or a whole popup into a device context from rectangles computed
 * beforehand. Each row is filled with its background first, then text and marks go on top in the
 * colour chosen from the item's flags and the highlight. `flags` runs parallel to the menu's items
 * and must be at least as long as the rows drawn, since it is indexed without a check. A highlight
 * of -1 matches no row.
 */
#include "winsys/user/menus/menu_painter.h"

#include "winsys/gdi/gdi_api.h"
#include "winsys/kernel/resources/resource_constants.h"

namespace winsys::user::menus {

namespace {

// Windows takes a system colour index plus one in place of a brush handle; the one keeps colour 0
// from looking like a null handle. Such a brush is not created, so it is not deleted.
HBRUSH system_brush(int colour) { return static_cast<HBRUSH>(colour + 1); }

struct ItemColours {
    int background;
    int text;
};

ItemColours colours_for(UINT flags, bool highlighted) {
    // Only MF_GRAYED changes the text colour; an item that is just MF_DISABLED looks like an
    // enabled one.
    if (highlighted) return {COLOR_HIGHLIGHT, (flags & MF_GRAYED) != 0 ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT};
    return {COLOR_MENU, (flags & MF_GRAYED) != 0 ? COLOR_GRAYTEXT : COLOR_MENUTEXT};
}

void line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveTo(dc, x1, y1);
    LineTo(dc, x2, y2);
}

// A tick drawn with the text colour, two pixels thick.
void draw_check(HDC dc, const RECT& row, COLORREF colour) {
    HPEN pen = CreatePen(0 /* PS_SOLID */, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    const int cx = row.left + 4;
    const int cy = (row.top + row.bottom) / 2;
    // The second pass repeats the strokes one pixel lower. With cy 20 the first runs from y 19
    // down to 22 and up to 16.
    for (int t = 0; t < 2; ++t) {
        line(dc, cx, cy + t - 1, cx + 3, cy + t + 2);
        line(dc, cx + 3, cy + t + 2, cx + 9, cy + t - 4);
    }
    // The old pen goes back first, because a pen must not be deleted while it is selected.
    SelectObject(dc, old);
    DeleteObject(pen);
}

// The small triangle of an item that opens another popup.
void draw_arrow(HDC dc, const RECT& row, COLORREF colour) {
    HPEN pen = CreatePen(0, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    const int x = row.right - 9;
    const int cy = (row.top + row.bottom) / 2;
    // LineTo leaves out its end point, so the four columns are 7, 5, 3 and 1 pixels high,
    // narrowing to the right.
    for (int i = 0; i < 4; ++i) line(dc, x + i, cy - 3 + i, x + i, cy + 4 - i);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void draw_text(HDC dc, const std::string& text, RECT box, UINT format, COLORREF colour) {
    SetTextColor(dc, colour);
    // The text still holds its '&', which DrawText turns into the underline; the layout measured
    // it without.
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_SINGLELINE | DT_VCENTER);
}

} // namespace

void draw_bar_items(HDC dc, const Menu& menu, const std::vector<RECT>& items, const std::vector<UINT>& flags,
                    int highlight) {
    // Otherwise the text would paint its own background box over the row's fill.
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < menu.items.size() && i < items.size(); ++i) {
        const MenuEntry& e = menu.items[i];
        const ItemColours c = colours_for(flags[i], static_cast<int>(i) == highlight);
        FillRect(dc, &items[i], system_brush(c.background));
        if (e.is_separator()) continue;
        draw_text(dc, split_item_text(e.text).label, items[i], DT_CENTER, GetSysColor(c.text));
    }
}

void draw_popup(HDC dc, const Menu& menu, const PopupLayout& layout, const std::vector<UINT>& flags, int highlight) {
    const RECT whole{0, 0, static_cast<INT>(layout.width), static_cast<INT>(layout.height)};
    FillRect(dc, &whole, system_brush(COLOR_MENU));
    FrameRect(dc, &whole, system_brush(COLOR_WINDOWFRAME));
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < menu.items.size() && i < layout.items.size(); ++i) {
        const MenuEntry& e = menu.items[i];
        // Layout rows are relative to the inside of the border, while this context starts at the
        // border itself.
        const RECT row = offset(layout.items[i], 1, 1);
        if (e.is_separator()) {
            // A one-pixel line halfway down: a separator row from 1 to 9 has it at y 5.
            const int y = (row.top + row.bottom) / 2;
            const RECT rule{row.left, static_cast<INT>(y), row.right, static_cast<INT>(y + 1)};
            FillRect(dc, &rule, system_brush(COLOR_MENUTEXT));
            continue;
        }
        const ItemColours c = colours_for(flags[i], static_cast<int>(i) == highlight);
        FillRect(dc, &row, system_brush(c.background));
        const COLORREF text = GetSysColor(c.text);
        if ((flags[i] & MF_CHECKED) != 0) draw_check(dc, row, text);
        const ItemText t = split_item_text(e.text);
        RECT label = row;
        label.left = static_cast<INT>(row.left + layout.label_x);
        draw_text(dc, t.label, label, DT_LEFT, text);
        if (!t.hint.empty()) {
            RECT hint = row;
            // The hint is aligned to a shared right edge: with `hint_right` 132 and the row
            // starting at 1, hints end at 133.
            hint.right = static_cast<INT>(row.left + layout.hint_right);
            draw_text(dc, t.hint, hint, DT_RIGHT, text);
        }
        // The arrow starts 9 pixels from the row's right edge, inside the 12-pixel margin the
        // layout keeps free, so it does not touch a hint.
        if (e.is_popup()) draw_arrow(dc, row, text);
    }
}

} // namespace winsys::user::menus
