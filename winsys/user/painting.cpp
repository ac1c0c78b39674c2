// Update regions and painting through the paint surface.
#include "winsys/user/painting.h"

#include "winsys/user/message_constants.h"
#include "winsys/user/window_constants.h"
#include "winsys/user/window_system.h"

#include <cstring>

namespace winsys::user {

namespace {

// The client area in its own coordinates, the system update areas are kept in: a client from
// 100,50 to 300,200 gives 0,0,200,150.
RECT local_client(const Window& w) {
    return RECT{0, 0, static_cast<INT>(width(w.client)), static_cast<INT>(height(w.client))};
}

} // namespace

Painting::Painting(WindowSystem& windows) : windows_(windows), tree_(windows.tree()) {}

// A window between begin_paint and end_paint does not count, so what is invalidated meanwhile
// stays pending until end_paint clears the flag. A pending frame is enough by itself, even with an
// empty update area.
bool Painting::needs_paint(const Window& w) const {
    return !w.painting && (!is_empty(w.update) || w.frame_pending);
}

// The area is cut to the client first, so one wholly outside neither grows the update nor wakes
// the task. The update grows to a bounding box: 0,0,10,10 joined with 20,20,30,30 gives 0,0,30,30.
// An erase request sticks; a later call with false does not cancel it.
void Painting::mark_update(Window& w, const RECT& client_area, bool erase) {
    RECT area = intersection(client_area, local_client(w));
    if (is_empty(area)) return;
    w.update = bounding_union(w.update, area);
    w.erase_pending = w.erase_pending || erase;
    windows_.scheduler().wake(w.task);
}

void Painting::mark_frame(Window& w) {
    w.frame_pending = true;
    windows_.scheduler().wake(w.task);
}

void Painting::invalidate_whole(HWND hwnd) {
    for (HWND h : tree_.descendants_and_self(hwnd)) {
        Window* w = tree_.find(h);
        if (w == nullptr) continue;
        mark_update(*w, local_client(*w), true);
        mark_frame(*w);
    }
}

// What a window left uncovered is repainted by the windows now seen there.
void Painting::expose(const RECT& screen, HWND except) {
    tree_.for_each_in_order([&](Window& w) {
        if (w.handle == except || tree_.is_descendant(except, w.handle) || !tree_.is_visible(w.handle)) return;
        RECT whole = intersection(tree_.screen_rect(w.handle), screen);
        if (is_empty(whole)) return;
        RECT client = tree_.screen_client(w.handle);
        RECT inside = intersection(whole, client);
        POINT origin{client.left, client.top};
        // Goes from screen to client coordinates: with the client's corner at 100,50, an exposed
        // corner at 110,60 becomes 10,10.
        if (!is_empty(inside)) mark_update(w, offset(inside, -origin.x, -origin.y), true);
        // If the client part is smaller than the whole exposed part, some of the frame was
        // uncovered too.
        if (!same_rect(inside, whole)) mark_frame(w);
    });
    if (windows_.hooks().paint_desktop) windows_.hooks().paint_desktop(screen);
}

void Painting::invalidate(HWND hwnd, const RECT* client_area, bool erase) {
    if (hwnd == 0) {
        // Every window.
        tree_.for_each_in_order([&](Window& w) { mark_update(w, local_client(w), erase); });
        return;
    }
    Window* w = tree_.find(hwnd);
    if (w == nullptr) return;
    mark_update(*w, client_area != nullptr ? *client_area : local_client(*w), erase);
}

void Painting::validate(HWND hwnd, const RECT* client_area) {
    Window* w = tree_.find(hwnd);
    if (w == nullptr) return;
    if (client_area == nullptr) {
        w->update = RECT{};
        w->erase_pending = false;
        return;
    }
    // The bands left over are stored as one bounding rectangle, so a hole in the middle changes
    // nothing: 0,0,100,100 less 40,40,60,60 stays 0,0,100,100. A strip along a full side does
    // shrink it: less 0,0,100,30 leaves 0,30,100,100.
    w->update = bounds(subtract(w->update, *client_area));
    if (is_empty(w->update)) w->erase_pending = false;
}

bool Painting::update_rect(HWND hwnd, RECT* out, bool erase) {
    Window* w = tree_.find(hwnd);
    if (w == nullptr) return false;
    if (out != nullptr) *out = w->update;
    const bool any = !is_empty(w->update);
    if (any && erase && w->erase_pending) {
        HDC dc = get_dc(hwnd, false);
        // Cleared before the send, because erase_background sets it again when the procedure
        // declines to erase; clearing it afterwards would lose that.
        w->erase_pending = false;
        erase_background(hwnd, dc);
        release_dc(hwnd, dc);
    }
    return any;
}

bool Painting::update_window(HWND hwnd) {
    Window* w = tree_.find(hwnd);
    if (w == nullptr) return false;
    // An invisible window gets no message and keeps its update area for later.
    if (needs_paint(*w) && tree_.is_visible(hwnd)) windows_.send(hwnd, WM_PAINT, 0, 0);
    return true;
}

void Painting::erase_background(HWND hwnd, HDC dc) {
    if (windows_.send(hwnd, WM_ERASEBKGND, dc, 0) == 0) {
        // Not erased: BeginPaint tells the program through fErase.
        if (Window* w = tree_.find(hwnd)) w->erase_pending = true;
    }
}

HDC Painting::begin_paint(HWND hwnd, PAINTSTRUCT& ps) {
    std::memset(&ps, 0, sizeof ps);
    Window* w = tree_.find(hwnd);
    if (w == nullptr) return 0;
    if (w->frame_pending) {
        // Cleared before the send, so that a frame marked again while WM_NCPAINT is handled stays
        // pending.
        w->frame_pending = false;
        windows_.send(hwnd, WM_NCPAINT, 1, 0);
        // The procedure may have destroyed the window, so the old pointer must not be used.
        w = tree_.find(hwnd);
        if (w == nullptr) return 0;
    }
    // The update is copied and emptied before WM_ERASEBKGND goes out, so anything invalidated from
    // here on gathers into a new area for the next paint.
    const RECT paint = w->update;
    const bool erase = w->erase_pending;
    w->update = RECT{};
    w->erase_pending = false;
    w->painting = true;

    RECT screen_client = tree_.screen_client(hwnd);
    RectList visible = tree_.visible_area(hwnd, true, (w->style & WS_CLIPCHILDREN) != 0);
    // The visible list is in screen coordinates, so the update is shifted to match: with the
    // client at 100,50, an update of 0,0,20,20 clips to 100,50,120,70.
    RectList clip_area = clip(visible, offset(paint, screen_client.left, screen_client.top));
    HDC dc = surface_ != nullptr
                 ? surface_->create_window_dc(POINT{screen_client.left, screen_client.top}, clip_area, hwnd)
                 : 0;
    ps.hdc = dc;
    ps.rcPaint = paint;
    ps.fErase = FALSE;
    if (erase && !is_empty(paint)) {
        if (windows_.send(hwnd, WM_ERASEBKGND, dc, 0) == 0) ps.fErase = TRUE;
    }
    return dc;
}

void Painting::end_paint(HWND hwnd, const PAINTSTRUCT& ps) {
    if (surface_ != nullptr && ps.hdc != 0) surface_->release_dc(ps.hdc);
    // Done even when there is no DC, since begin_paint sets the flag without a surface as well.
    if (Window* w = tree_.find(hwnd)) w->painting = false;
}

HDC Painting::get_dc(HWND hwnd, bool whole_window) {
    if (surface_ == nullptr) return 0;
    if (hwnd == 0 || hwnd == tree_.desktop())
        return surface_->create_window_dc(POINT{0, 0}, RectList{windows_.settings().screen}, 0);
    Window* w = tree_.find(hwnd);
    if (w == nullptr) return 0;
    // This choice fixes where the DC's 0,0 lies: at the window's outer corner or at the client's.
    RECT area = whole_window ? tree_.screen_rect(hwnd) : tree_.screen_client(hwnd);
    RectList visible = tree_.visible_area(hwnd, !whole_window, (w->style & WS_CLIPCHILDREN) != 0);
    return surface_->create_window_dc(POINT{area.left, area.top}, visible, hwnd);
}

int Painting::release_dc(HWND, HDC dc) {
    if (surface_ == nullptr || dc == 0) return 0;
    surface_->release_dc(dc);
    return 1;
}

void Painting::scroll_window(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip_rect) {
    Window* w = tree_.find(hwnd);
    if (w == nullptr || (dx == 0 && dy == 0)) return;
    const RECT client = local_client(*w);
    RECT area = scroll != nullptr ? intersection(*scroll, client) : client;
    RECT limit = clip_rect != nullptr ? intersection(*clip_rect, client) : client;
    if (surface_ != nullptr && tree_.is_visible(hwnd)) {
        RECT sc = tree_.screen_client(hwnd);
        RectList visible = clip(tree_.visible_area(hwnd, true, (w->style & WS_CLIPCHILDREN) != 0),
                                offset(limit, sc.left, sc.top));
        surface_->move_pixels(offset(area, sc.left, sc.top), dx, dy, visible);
    }
    if (scroll == nullptr) {
        // The children move with the contents.
        for (HWND c : w->children) {
            if (Window* cw = tree_.find(c)) {
                cw->rect = offset(cw->rect, dx, dy);
                cw->client = offset(cw->client, dx, dy);
            }
        }
    }
    // The pending update moves with the pixels; what they left is invalid.
    if (!is_empty(w->update)) w->update = intersection(offset(w->update, dx, dy), client);
    // Scrolling a 100 by 100 client by dy = -10 moves the area to 0,-10,100,90, cut by the limit
    // to 0,0,100,90. Taking that from the original leaves the strip 0,90,100,100 to repaint and
    // erase.
    RECT moved = intersection(offset(area, dx, dy), limit);
    for (const RECT& r : subtract(intersection(area, limit), moved)) mark_update(*w, r, true);
}

} // namespace winsys::user
