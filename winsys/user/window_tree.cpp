/*
 * Keeps an owning map from handle to window record, and a tree of plain handles inside the
 * records: a parent handle leading up and a children list leading down, topmost first. Questions
 * about position, visibility and clipping are answered by walking these links, with each handle
 * looked up again, so a stale one ends the walk or is skipped. A new window shows up in hit tests
 * and ordered walks only once it is linked. Linking changes the children lists alone, so the
 * parent field must name the same container when the window is unlinked.
 */
#include "winsys/user/window_tree.h"

#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/user/window_constants.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace winsys::user {

namespace {

// Handles below this are kept off: 0 is none, 1 is HWND_BOTTOM.
constexpr HWND kFirstHandle = 0x0100;
constexpr HWND kLastHandle = 0xFFF0; // clear of HWND_BROADCAST and friends

} // namespace

WindowTree::WindowTree(RECT screen) {
    Window* desk = create();
    desk->style = WS_VISIBLE | WS_CLIPCHILDREN;
    desk->rect = screen;
    desk->client = screen;
    desktop_ = desk->handle;
}

Window* WindowTree::window_or_null(HWND hwnd) const {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second.get();
}

Window* WindowTree::find(HWND hwnd) const { return hwnd == 0 ? nullptr : window_or_null(hwnd); }

Window* WindowTree::create() {
    // One try for each handle from 0x0100 to 0xFFF0, 65265 in all; null means that every one is
    // taken.
    for (std::size_t tries = 0; tries <= static_cast<std::size_t>(kLastHandle - kFirstHandle); ++tries) {
        HWND h = next_handle_;
        // The test comes before the add, so 0xFFF0 is still handed out and 0x0100 follows it.
        next_handle_ = next_handle_ >= kLastHandle ? kFirstHandle : static_cast<HWND>(next_handle_ + 1);
        if (windows_.contains(h)) continue;
        auto window = std::make_unique<Window>();
        window->handle = h;
        // The record lives on the heap, so this pointer stays good while the map grows, until the
        // window is erased.
        Window* raw = window.get();
        windows_.emplace(h, std::move(window));
        return raw;
    }
    return nullptr;
}

void WindowTree::erase(HWND hwnd) {
    // Must come first: the container is found through the window's own record, and without it the
    // handle would stay in the list.
    unlink(hwnd);
    windows_.erase(hwnd);
}

HWND WindowTree::container(HWND hwnd) const {
    const Window* w = find(hwnd);
    if (w == nullptr || hwnd == desktop_) return 0;
    // A parent of 0 marks a top-level window, which stands in the desktop's list.
    return w->parent != 0 ? w->parent : desktop_;
}

// The result refers to the live list, so linking or unlinking during a loop over it is not
// allowed.
const std::vector<HWND>& WindowTree::siblings(HWND hwnd) const {
    static const std::vector<HWND> none;
    const Window* c = find(container(hwnd));
    return c != nullptr ? c->children : none;
}

void WindowTree::link(HWND hwnd, HWND parent, HWND after) {
    Window* c = find(parent != 0 ? parent : desktop_);
    if (c == nullptr) return;
    auto& list = c->children;
    // Makes a second link in the same container a move. A list under another parent is not
    // touched, so unlink from there first.
    std::erase(list, hwnd);
    if (after == HWND_TOP) {
        list.insert(list.begin(), hwnd);
    } else if (after == HWND_BOTTOM) {
        list.push_back(hwnd);
    } else {
        auto it = std::find(list.begin(), list.end(), after);
        // With A, B, C in the list, linking C after A gives A, C, B. An `after` that is not in the
        // list puts the window on top.
        list.insert(it == list.end() ? list.begin() : it + 1, hwnd);
    }
}

void WindowTree::unlink(HWND hwnd) {
    if (Window* c = find(container(hwnd))) std::erase(c->children, hwnd);
}

HWND WindowTree::top_level(HWND hwnd) const {
    const Window* w = find(hwnd);
    // A window with a parent but without WS_CHILD ends the climb and counts as top-level itself.
    while (w != nullptr && w->parent != 0 && (w->style & WS_CHILD) != 0) {
        hwnd = w->parent;
        w = find(hwnd);
    }
    return w != nullptr ? hwnd : 0;
}

bool WindowTree::is_child(HWND hwnd) const {
    const Window* w = find(hwnd);
    return w != nullptr && w->parent != 0;
}

bool WindowTree::is_descendant(HWND ancestor, HWND hwnd) const {
    for (const Window* w = find(hwnd); w != nullptr && w->parent != 0; w = find(w->parent))
        if (w->parent == ancestor) return true;
    return false;
}

bool WindowTree::is_visible(HWND hwnd) const {
    for (const Window* w = find(hwnd); w != nullptr; w = find(w->parent)) {
        if ((w->style & WS_VISIBLE) == 0) return false;
        if (w->parent == 0) return true;
    }
    return false;
}

bool WindowTree::is_disabled(HWND hwnd) const {
    for (const Window* w = find(hwnd); w != nullptr; w = find(w->parent)) {
        if ((w->style & WS_DISABLED) != 0) return true;
        if (w->parent == 0) return false;
    }
    return false;
}

POINT WindowTree::parent_origin(HWND hwnd) const {
    const Window* w = find(hwnd);
    if (w == nullptr || w->parent == 0) return POINT{0, 0};
    return client_origin(w->parent);
}

POINT WindowTree::client_origin(HWND hwnd) const {
    const Window* w = find(hwnd);
    if (w == nullptr) return POINT{0, 0};
    POINT base = parent_origin(hwnd);
    // Client rectangles are relative to the parent's client origin: a parent origin of (100, 50)
    // and a client corner of (4, 20) give (104, 70).
    return POINT{static_cast<INT>(base.x + w->client.left), static_cast<INT>(base.y + w->client.top)};
}

RECT WindowTree::screen_rect(HWND hwnd) const {
    const Window* w = find(hwnd);
    if (w == nullptr) return RECT{};
    POINT base = parent_origin(hwnd);
    return offset(w->rect, base.x, base.y);
}

RECT WindowTree::screen_client(HWND hwnd) const {
    const Window* w = find(hwnd);
    if (w == nullptr) return RECT{};
    POINT base = parent_origin(hwnd);
    return offset(w->client, base.x, base.y);
}

HWND WindowTree::window_from_point(POINT screen) const {
    HWND found = 0;
    const Window* level = find(desktop_);
    while (level != nullptr) {
        const Window* next = nullptr;
        for (HWND h : level->children) {
            const Window* c = find(h);
            if (c == nullptr || (c->style & WS_VISIBLE) == 0) continue;
            if (!contains(screen_rect(h), screen)) continue;
            found = h;
            // Children only within the parent's client area.
            if (contains(screen_client(h), screen)) next = c;
            // The list runs from the top down, so the first hit hides the siblings below it. A hit
            // outside the client area leaves `next` null and ends the search at this window.
            break;
        }
        level = next;
    }
    return found;
}

RectList WindowTree::visible_area(HWND hwnd, bool client_only, bool exclude_children) const {
    if (!is_visible(hwnd)) return {};
    RECT own = client_only ? screen_client(hwnd) : screen_rect(hwnd);
    RectList area{own};
    // Climb: clip by each parent's client area, less the siblings above at each
    // level. Child windows overlap their siblings unless they ask to be clipped
    // (WS_CLIPSIBLINGS): a group box does not hide the buttons inside it.
    for (HWND h = hwnd; h != 0 && h != desktop_;) {
        const Window* w = find(h);
        if (w == nullptr) break;
        const bool clip_siblings = w->parent == 0 || (w->style & WS_CLIPSIBLINGS) != 0;
        if (clip_siblings) {
            for (HWND s : siblings(h)) {
                // Only siblings ahead of the window lie above it. One covering x 0 to 40 of a
                // window 100 wide leaves 40 to 100.
                if (s == h) break;
                const Window* sw = find(s);
                if (sw != nullptr && (sw->style & WS_VISIBLE) != 0) area = subtract(area, screen_rect(s));
            }
        }
        if (w->parent == 0) break;
        area = clip(area, screen_client(w->parent));
        h = w->parent;
    }
    // Top-level windows leave the loop before any parent clip, so the screen edge is applied here.
    area = clip(area, find(desktop_)->rect);
    if (exclude_children) {
        if (const Window* w = find(hwnd))
            for (HWND c : w->children) {
                const Window* cw = find(c);
                if (cw != nullptr && (cw->style & WS_VISIBLE) != 0) area = subtract(area, screen_rect(c));
            }
    }
    return area;
}

void WindowTree::for_each_in_order(const std::function<void(Window&)>& visit) const {
    std::function<void(HWND)> walk = [&](HWND h) {
        Window* w = find(h);
        if (w == nullptr) return;
        if (h != desktop_) visit(*w);
        // Taken after the visit, so the visit must not erase the window it was given. Children
        // erased later are skipped by the lookup.
        std::vector<HWND> kids = w->children; // the visit may reorder
        for (HWND c : kids) walk(c);
    };
    walk(desktop_);
}

std::vector<HWND> WindowTree::top_levels() const { return find(desktop_)->children; }

std::vector<HWND> WindowTree::descendants_and_self(HWND hwnd) const {
    std::vector<HWND> out;
    std::function<void(HWND)> walk = [&](HWND h) {
        const Window* w = find(h);
        if (w == nullptr) return;
        // Parents come before their children, so going through the result backwards reaches
        // children first, the order erase needs.
        out.push_back(h);
        for (HWND c : w->children) walk(c);
    };
    walk(hwnd);
    return out;
}

} // namespace winsys::user
