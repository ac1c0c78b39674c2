// Hooks, painting of frames, icons, icon titles and the desktop.
#include "winsys/user/nonclient/window_manager.h"

#include <algorithm>
#include <cstdint>

#include "winsys/gdi/gdi_api.h"
#include "winsys/user/message_constants.h"
#include "winsys/user/nonclient/bevel.h"
#include "winsys/user/window_class.h"
#include "winsys/user/window_constants.h"

namespace winsys::user::nonclient {

namespace {

// Icon titles are as wide as an icon slot at most.
constexpr int kTitleSlack = 22;
// Pixels between the bottom of the icon and the top of its title.
constexpr int kTitleGap = 2;

} // namespace

// Each hook captures `this`, so the object must stay where it is while the hooks are set.
// `windows` is held by reference and must outlive this object, because the destructor uses it
// again.
WindowManager::WindowManager(WindowSystem& windows) : windows_(windows) {
    UserHooks& hooks = windows_.hooks();
    hooks.paint_frame = [this](HWND hwnd) { paint_frame(hwnd); };
    hooks.paint_icon = [this](HWND hwnd) { paint_icon(hwnd); };
    hooks.nonclient_mouse = [this](HWND hwnd, UINT message, WPARAM hit, LPARAM point) {
        return nonclient_mouse(hwnd, message, hit, point);
    };
    hooks.move_or_size = [this](HWND hwnd, WPARAM command, LPARAM point) { system_command(hwnd, command, point); };
    hooks.paint_desktop = [this](const RECT& screen) { paint_desktop(screen); };
}

// The hooks hold a pointer to this object, so they are emptied before it goes; a paint or a press
// arriving later would otherwise run on a dead object.
WindowManager::~WindowManager() {
    UserHooks& hooks = windows_.hooks();
    hooks.paint_frame = nullptr;
    hooks.paint_icon = nullptr;
    hooks.nonclient_mouse = nullptr;
    hooks.move_or_size = nullptr;
    hooks.paint_desktop = nullptr;
}

// Collects the state the painter needs, read anew at each call. An unknown window gives a default
// look instead of failing.
FrameLook WindowManager::look_of(HWND hwnd) const {
    FrameLook look;
    const Window* w = windows_.tree().find(hwnd);
    if (w == nullptr) return look;
    look.width = width(w->rect);
    look.height = height(w->rect);
    look.shape = windows_.frame_shape(*w);
    look.metrics = windows_.settings().metrics;
    look.title = w->text;
    look.active = windows_.activation().active() == hwnd;
    look.vertical = w->vertical;
    // The painter gets `track`, not `pos`, so a dragged thumb is drawn under the mouse even while
    // the program has not yet moved its position. track_scroll_bar sets `track` back to `pos` when
    // the drag ends.
    look.vertical_thumb_pos = w->vertical.track;
    look.horizontal = w->horizontal;
    look.horizontal_thumb_pos = w->horizontal.track;
    return look;
}

// `bar_only` spares the rest of the frame while a thumb is dragged. The full paint is written with
// its namespace because the plain name would find the member function, which takes a window
// handle.
void WindowManager::draw_look(HWND hwnd, const FrameLook& look, bool bar_only) {
    WindowDc scoped(windows_.painting(), hwnd, true);
    if (scoped.dc() == 0) return;
    if (bar_only)
        paint_scroll_bars(scoped.dc(), look);
    else
        nonclient::paint_frame(scoped.dc(), look);
}

void WindowManager::paint_frame(HWND hwnd) {
    const Window* w = windows_.tree().find(hwnd);
    if (w == nullptr) return;
    if ((w->style & WS_MINIMIZE) != 0) {
        paint_icon_title(hwnd);
        return;
    }
    // A window back from being an icon leaves its title on the desktop.
    if (auto it = icon_titles_.find(hwnd); it != icon_titles_.end()) {
        // The rectangle is copied because erasing the entry destroys it, and paint_desktop still
        // needs it afterwards.
        RECT old = it->second;
        icon_titles_.erase(it);
        paint_desktop(old);
    }
    draw_look(hwnd, look_of(hwnd), false);
}

void WindowManager::paint_icon(HWND hwnd) {
    const Window* w = windows_.tree().find(hwnd);
    if (w == nullptr) return;
    const HICON icon = w->window_class != nullptr ? w->window_class->icon : 0;
    {
        // The inner block ends this DC's scope before paint_icon_title creates its own for the
        // area below the icon.
        WindowDc scoped(windows_.painting(), hwnd, true);
        if (scoped.dc() != 0) {
            // The icon's transparent pixels show the desktop.
            fill_system(
                scoped.dc(),
                RECT{0, 0, static_cast<INT>(width(w->rect)), static_cast<INT>(height(w->rect))},
                COLOR_BACKGROUND);
            if (icon != 0) DrawIcon(scoped.dc(), 0, 0, icon);
        }
    }
    paint_icon_title(hwnd);
}

// Gives a rectangle just to minimized windows without a parent that have a text; callers take the
// empty one to mean there is no title.
RECT WindowManager::icon_title_rect(HWND hwnd) const {
    const Window* w = windows_.tree().find(hwnd);
    if (w == nullptr || (w->style & WS_MINIMIZE) == 0 || w->parent != 0 || w->text.empty()) return RECT{};
    const RECT icon = windows_.tree().screen_rect(hwnd);
    const int line = GetSystemMetrics(SM_CYMENU) - 2;
    // The title reaches past the icon by the slack on both sides. An icon from x 100 to 132 with
    // its bottom at 432 gets a title from 78 to 154, starting at y 434.
    return RECT{static_cast<INT>(icon.left - kTitleSlack), static_cast<INT>(icon.bottom + kTitleGap),
                static_cast<INT>(icon.right + kTitleSlack), static_cast<INT>(icon.bottom + kTitleGap + line)};
}

// Starts with the whole box and cuts out the visible windows met before `below` in the top-level
// order. Minimized windows count too, so the desktop fill does not wipe out icons. With `below` 0
// the loop never stops early.
RectList WindowManager::uncovered(const RECT& box, HWND below) const {
    RectList area{box};
    for (HWND top : windows_.tree().top_levels()) {
        if (top == below) break;
        const Window* o = windows_.tree().find(top);
        if (o != nullptr && (o->style & WS_VISIBLE) != 0) area = subtract(area, windows_.tree().screen_rect(top));
    }
    return clip(area, windows_.settings().screen);
}

// Draws the title and records where it lies, so that paint_frame and paint_desktop can erase it
// later.
void WindowManager::paint_icon_title(HWND hwnd) {
    const RECT box = icon_title_rect(hwnd);
    if (is_empty(box) || !windows_.tree().is_visible(hwnd)) return;
    // The icon or its title box has moved since the last drawing. The entry must go before
    // paint_desktop runs: that repaints recorded titles in the area, and would call back here with
    // the same mismatch again and again.
    if (auto it = icon_titles_.find(hwnd); it != icon_titles_.end() && !same_rect(it->second, box)) {
        RECT old = it->second;
        icon_titles_.erase(it);
        paint_desktop(old);
    }
    icon_titles_[hwnd] = box;
    PaintSurface* surface = windows_.painting().surface();
    if (surface == nullptr) return;
    // The DC's origin is the corner of the box, so the drawing below counts from 0,0, while the
    // visible area is given in screen coordinates.
    const HDC dc = surface->create_window_dc(POINT{box.left, box.top}, uncovered(box, hwnd), hwnd);
    if (dc == 0) return;
    const Window* w = windows_.tree().find(hwnd);
    const bool active = windows_.activation().active() == hwnd;
    RECT local{0, 0, static_cast<INT>(width(box)), static_cast<INT>(height(box))};
    fill_system(dc, local, COLOR_BACKGROUND);
    // The title is as wide as its text, centred under the icon.
    RECT measure = local;
    // DT_CALCRECT draws nothing and just sets `measure` to the size of the text.
    DrawText(dc, w->text.c_str(), static_cast<int>(w->text.size()), &measure,
             DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // Four pixels of margin, but never wider than the box. In a box of 76, a text of 40 gives a
    // label of 44 from 16 to 60; a text of 90 gets the full 76.
    const int text_width = std::min(width(measure) + 4, width(local));
    RECT label{static_cast<INT>((width(local) - text_width) / 2), 0,
               static_cast<INT>((width(local) + text_width) / 2), local.bottom};
    if (active) fill_system(dc, label, COLOR_ACTIVECAPTION);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
    DrawText(dc, w->text.c_str(), static_cast<int>(w->text.size()), &label,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    surface->release_dc(dc);
}

// Fills the uncovered background first, then puts back the recorded titles that the fill may have
// touched.
void WindowManager::paint_desktop(const RECT& screen) {
    PaintSurface* surface = windows_.painting().surface();
    if (surface == nullptr) return;
    RECT area = intersection(screen, windows_.settings().screen);
    // Titles of windows that are no longer icons go with the desktop beneath them.
    for (auto it = icon_titles_.begin(); it != icon_titles_.end();) {
        const Window* w = windows_.tree().find(it->first);
        if (w == nullptr || (w->style & WS_MINIMIZE) == 0 || !windows_.tree().is_visible(it->first)) {
            // The union is a bounding box, so it can take in more than the two rectangles; titles
            // caught by it are redrawn below.
            area = bounding_union(area, intersection(it->second, windows_.settings().screen));
            it = icon_titles_.erase(it);
        } else {
            ++it;
        }
    }
    if (is_empty(area)) return;
    const HDC dc = surface->create_window_dc(POINT{0, 0}, uncovered(area, 0), 0);
    if (dc == 0) return;
    fill_system(dc, area, COLOR_BACKGROUND);
    surface->release_dc(dc);
    // The handles are gathered first because paint_icon_title changes `icon_titles_` and can
    // re-enter this method, which would upset a loop running over the map.
    std::vector<HWND> titled;
    for (const auto& [hwnd, box] : icon_titles_)
        if (!is_empty(intersection(box, area))) titled.push_back(hwnd);
    for (HWND hwnd : titled) paint_icon_title(hwnd);
}

// Returns true when the press was dealt with here. The tracking calls run their own message loop,
// so this returns after the button is up or the tracking was cancelled.
bool WindowManager::nonclient_mouse(HWND hwnd, UINT message, WPARAM hit, LPARAM point) {
    const Window* w = windows_.tree().find(hwnd);
    if (w == nullptr) return false;
    const auto h = static_cast<LRESULT>(static_cast<INT>(hit));
    // The coordinates are signed 16-bit values: 0xFFF6 must become -10, a point left of the
    // screen, not 65526.
    const POINT at{static_cast<INT>(static_cast<std::int16_t>(LOWORD(point))), static_cast<INT>(static_cast<std::int16_t>(HIWORD(point)))};
    const bool minimized = (w->style & WS_MINIMIZE) != 0;
    if (message == WM_NCLBUTTONDBLCLK) {
        // An icon opens on a double click, whatever buttons its frame had.
        if (minimized && h == HTCAPTION) {
            windows_.send(hwnd, WM_SYSCOMMAND, windows_.system_command(SC_RESTORE), point);
            return true;
        }
        return false;
    }
    if (message != WM_NCLBUTTONDOWN) return false;
    switch (h) {
    case HTCAPTION:
        if ((w->style & WS_MAXIMIZE) != 0) return true; // a maximized window stays put
        // Sent as a message, so the window procedure sees the command and can act on it before any
        // move begins.
        windows_.send(hwnd, WM_SYSCOMMAND, windows_.system_command(SC_MOVE), point);
        return true;
    case HTLEFT: case HTRIGHT: case HTTOP: case HTBOTTOM:
    case HTTOPLEFT: case HTTOPRIGHT: case HTBOTTOMLEFT: case HTBOTTOMRIGHT:
        if ((w->style & WS_MAXIMIZE) != 0) return true;
        windows_.send(hwnd, WM_SYSCOMMAND, windows_.system_command(SC_SIZE), point);
        return true;
    case HTMINBUTTON:
    case HTMAXBUTTON: track_caption_button(hwnd, h); return true;
    case HTVSCROLL: track_scroll_bar(hwnd, SB_VERT, at); return true;
    case HTHSCROLL: track_scroll_bar(hwnd, SB_HORZ, at); return true;
    default: return false;
    }
}

// The command itself is ignored: the hit test decides between moving and sizing.
bool WindowManager::system_command(HWND hwnd, WPARAM, LPARAM point) {
    const Window* w = windows_.tree().find(hwnd);
    if (w == nullptr || point == 0) return false; // the keyboard interface comes with the system menu
    const POINT at{static_cast<INT>(static_cast<std::int16_t>(LOWORD(point))), static_cast<INT>(static_cast<std::int16_t>(HIWORD(point)))};
    // Which edge or the caption: asked again of the window, as the press saw it.
    const LRESULT hit = windows_.send(hwnd, WM_NCHITTEST, 0, point);
    // The eight edge and corner codes are consecutive, from HTLEFT to HTBOTTOMRIGHT. Any other hit
    // starts no tracking but still returns true.
    if (hit == HTCAPTION || (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)) track_frame(hwnd, hit, at);
    return true;
}

} // namespace winsys::user::nonclient
