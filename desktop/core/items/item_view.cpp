#include "desktop/core/items/item_view.h"

#include <cstring>
#include <vector>

#include "desktop/core/items/item_store.h"

namespace ordano::desktop {

namespace {

constexpr int kBusyOverlayIcon = 115;

void paint_item(const DesktopState& s, HDC dc, const RECT& area, const ItemRecord& i, POINT origin, bool main_window,
                COLORREF desk_text, HICON overlay) {
    RECT icon = i.icon;
    OffsetRect(&icon, -origin.x, -origin.y);
    RECT meet;
    if (IntersectRect(&meet, &icon, &area)) {
        DrawIcon(dc, icon.left + 3, icon.top + 3, i.icon_handle);
        if (i.busy != 0) DrawIcon(dc, icon.left + 3, icon.top + 3, overlay);
        if (i.focus != 0) {
            // Two pixels along the inside, drawn by inverting.
            RECT inner = icon;
            InflateRect(&inner, -2, -2);
            RECT strips[] = {{icon.left, icon.top, icon.right, inner.top},
                             {icon.left, inner.bottom, icon.right, icon.bottom},
                             {icon.left, inner.top, inner.left, inner.bottom},
                             {inner.right, inner.top, icon.right, inner.bottom}};
            for (const RECT& strip : strips) InvertRect(dc, &strip);
        }
    }
    RECT title = i.title;
    OffsetRect(&title, -origin.x, -origin.y);
    if (!IntersectRect(&meet, &title, &area)) return;
    if (i.selected != 0) {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, GetSysColor(COLOR_ACTIVECAPTION));
        SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    } else if (main_window) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, desk_text);
    } else {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, RGB(255, 255, 255));
        SetTextColor(dc, RGB(0, 0, 0));
    }
    if (i.selected != 0 || !main_window) {
        // The rectangle's own background, so that the title reads as a label.
        HBRUSH back = CreateSolidBrush(GetBkColor(dc));
        FillRect(dc, &title, back);
        DeleteObject(back);
    }
    (void)s;
    const int length = static_cast<int>(strnlen(i.title_text, sizeof i.title_text));
    DrawText(dc, i.title_text, length, &title, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
}

} // namespace

void lay_out(DesktopState& s, HWND window, bool force) {
    RECT client;
    GetClientRect(window, &client);
    std::vector<WORD> kinds;
    {
        LockedWindow w(window_record(window));
        if (!w) return;
        if (!force && w->layout_width == client.right) return;
        w->layout_width = client.right;
        w->scroll_x = w->scroll_y = 0;
        // Compact the slots, keeping the order.
        int to = 0;
        for (int from = 0; from < kWindowSlots; ++from)
            if (w->items[from] != 0) std::swap(w->items[to++], w->items[from]);
        for (int i = 0; i < to; ++i) kinds.push_back(item_kind(w->items[i]));
    }
    const Placement p = place_icons(kinds, s.grid, client.right);
    const SIZE icon{static_cast<INT>(GetSystemMetrics(SM_CXICON)), static_cast<INT>(GetSystemMetrics(SM_CYICON))};
    const std::vector<HLOCAL> items = window_items(window);
    for (std::size_t n = 0; n < items.size(); ++n) {
        LockedItem i(items[n]);
        i->icon = icon_rect_at(p.centres[n], icon);
    }
    measure_titles(s, window, items);
    {
        LockedWindow w(window_record(window));
        w->content_height = static_cast<INT>(p.content_height);
    }
    SetScrollPos(window, SB_VERT, 0, TRUE);
}

void set_scroll_range(HWND window, WPARAM size_type, int client_width, int client_height) {
    int maximum = 0;
    int position = 0;
    bool moved = false;
    {
        LockedWindow w(window_record(window));
        if (!w || w->layout_width == 0) return;
        const INT before = w->scroll_y;
        if (size_type == SIZE_MAXIMIZED) w->scroll_x = w->scroll_y = 0;
        if (client_width >= w->layout_width) w->scroll_x = 0;
        w->scroll_max = static_cast<INT>(scroll_maximum(w->content_height, client_height));
        if (w->scroll_max == 0) w->scroll_y = 0;
        maximum = w->scroll_max;
        position = w->scroll_y;
        moved = position != before;
    }
    SetScrollRange(window, SB_VERT, 0, maximum, TRUE);
    SetScrollPos(window, SB_VERT, position, TRUE);
    // Back at the top: everything stands elsewhere now.
    if (moved) InvalidateRect(window, nullptr, TRUE);
}

void scroll_vertically(HWND window, int request, int argument) {
    RECT client;
    GetClientRect(window, &client);
    int before = 0;
    int after = 0;
    {
        LockedWindow w(window_record(window));
        if (!w) return;
        before = w->scroll_y;
        after = scroll_target(request, before, w->scroll_max, client.bottom, argument);
        w->scroll_y = static_cast<INT>(after);
    }
    if (after == before) return;
    ScrollWindow(window, 0, before - after, nullptr, nullptr);
    SetScrollPos(window, SB_VERT, after, TRUE);
}

void paint_items(DesktopState& s, HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    HFONT font = create_title_font(s);
    HGDIOBJ old = SelectObject(dc, font);
    const COLORREF desk = GetSysColor(COLOR_APPWORKSPACE);
    const int brightness = GetRValue(desk) + GetGValue(desk) + GetBValue(desk);
    const COLORREF desk_text = brightness > 382 ? RGB(0, 0, 0) : RGB(255, 255, 255);
    const HICON overlay = LoadIcon(s.language, MAKEINTRESOURCE(kBusyOverlayIcon));
    const bool main_window = window == s.main_window;
    POINT origin{0, 0};
    {
        LockedWindow w(window_record(window));
        if (w) origin = POINT{w->scroll_x, w->scroll_y};
    }
    const std::vector<HLOCAL> items = window_items(window);
    // Selected items last, so that they lie on top.
    for (int selected_pass = 0; selected_pass < 2; ++selected_pass) {
        for (HLOCAL item : items) {
            LockedItem i(item);
            if (!i || (i->selected != 0) != (selected_pass == 1)) continue;
            paint_item(s, dc, ps.rcPaint, *i, origin, main_window, desk_text, overlay);
        }
    }
    SelectObject(dc, old);
    DeleteObject(font);
    EndPaint(window, &ps);
}

} // namespace ordano::desktop
