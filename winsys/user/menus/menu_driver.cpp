/*
 * Works menus from outside by posting mouse and key input, then calling the caller's settle
 * function so that the tasks can react. A choice starts at the bar or the system box and goes down
 * one popup per text, reading the innermost popup of the tracker afresh at each level. Item
 * indexes link the menu's entries to their rectangles, which give the points to click. When a text
 * is missing or grayed in a popup, Escape presses close the menu before the error is returned.
 */
#include "winsys/user/menus/menu_driver.h"

#include "winsys/base/charset/code_pages.h"
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/user/menus/menu_tracker.h"
#include "winsys/user/window_api.h"

namespace winsys::user::menus {

namespace {

// The hint is cut off before the prefixes go: "&Open\tCtrl+O" becomes "Open".
std::string shown(const MenuEntry& e) { return without_prefix(split_item_text(e.text).label); }

// The casts keep characters above 0x7F from turning negative where char is signed.
bool same_text(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (charset::ansi_lower(static_cast<std::uint8_t>(a[i])) != charset::ansi_lower(static_cast<std::uint8_t>(b[i])))
            return false;
    return true;
}

std::string listing(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) out += (out.empty() ? "\"" : ", \"") + t + "\"";
    return out.empty() ? "none" : out;
}

POINT centre(const RECT& r) {
    return POINT{static_cast<INT>((r.left + r.right) / 2), static_cast<INT>((r.top + r.bottom) / 2)};
}

// Posting only queues the events; nothing has reacted to the click until settle has run. While a
// journal plays, the router drops these posts.
void click(WindowSystem& windows, POINT at, const std::function<void()>& settle) {
    windows.input().post_mouse_move(at);
    windows.input().post_mouse_button(MouseButton::left, true, at);
    windows.input().post_mouse_button(MouseButton::left, false, at);
    settle();
}

// Presses Escape until tracking ends, at most 8 times, so a menu that stays open cannot hold the
// loop forever.
void close_menu(MenuSystem& menus, const std::function<void()>& settle) {
    for (int i = 0; i < 8 && menus.tracking(); ++i) {
        menus.windows().input().post_key(VK_ESCAPE, true);
        menus.windows().input().post_key(VK_ESCAPE, false);
        settle();
    }
}

} // namespace

// Every entry yields a text, even a separator, so an index here is also the item's index in the
// menu.
std::vector<std::string> bar_texts(MenuSystem& menus, HWND hwnd) {
    std::vector<std::string> out;
    const Menu* m = menus.find(menus.resolve(GetMenu(hwnd)));
    if (m != nullptr)
        for (const MenuEntry& e : m->items) out.push_back(shown(e));
    return out;
}

std::vector<std::string> open_popup_texts(MenuSystem& menus) {
    std::vector<std::string> out;
    MenuTracker* tracker = menus.tracker();
    if (tracker == nullptr || tracker->popups().empty()) return out;
    const Menu* m = menus.find(tracker->popups().back().menu);
    if (m != nullptr)
        for (const MenuEntry& e : m->items) out.push_back(e.is_separator() ? std::string("-") : shown(e));
    return out;
}

Status<std::string> choose_menu_item(MenuSystem& menus, HWND hwnd, std::span<const std::string> path,
                                     const std::function<void()>& settle) {
    if (path.empty()) return fail(std::string("menu: no item named"));
    WindowSystem& windows = menus.windows();
    if (!windows.tree().is_window(hwnd)) return fail(std::string("menu: no such window"));
    // On a window without a system box, "System" is looked for on the bar like any other text.
    if (same_text(path[0], kSystemMenuName) && !is_empty(menus.system_box_rect(hwnd))) {
        click(windows, centre(menus.system_box_rect(hwnd)), settle);
    } else {
        const std::vector<std::string> texts = bar_texts(menus, hwnd);
        const std::vector<RECT> items = menus.bar_items(hwnd);
        std::size_t i = 0;
        while (i < texts.size() && !same_text(texts[i], path[0])) ++i;
        // The second test covers a bar that has fewer rectangles than texts, where items[i] would
        // be out of range.
        if (i == texts.size() || i >= items.size())
            return fail("menu: no \"" + path[0] + "\" on the bar (there: " + listing(texts) + ")");
        click(windows, centre(items[i]), settle);
    }
    for (std::size_t level = 1; level < path.size(); ++level) {
        // The last click may have opened, replaced or ended the popups, so the tracker is asked
        // for again at every level.
        MenuTracker* tracker = menus.tracker();
        if (tracker == nullptr || tracker->popups().empty())
            return fail("menu: \"" + path[level - 1] + "\" opened no popup");
        const OpenPopup& popup = tracker->popups().back();
        const Menu* m = menus.find(popup.menu);
        std::size_t i = 0;
        // Separators are passed over but still counted, since i also picks the row in
        // popup.layout.items.
        while (m != nullptr && i < m->items.size() &&
               (m->items[i].is_separator() || !same_text(shown(m->items[i]), path[level])))
            ++i;
        if (m == nullptr || i == m->items.size()) {
            // The texts are gathered before closing, because afterwards there is no popup left to
            // list.
            const std::string there = listing(open_popup_texts(menus));
            close_menu(menus, settle);
            return fail("menu: no \"" + path[level] + "\" in the popup (there: " + there + ")");
        }
        if ((menus.effective_flags(popup.menu, i) & (MF_GRAYED | MF_DISABLED)) != 0) {
            close_menu(menus, settle);
            return fail("menu: \"" + path[level] + "\" is grayed");
        }
        // Rows are laid out inside the one-pixel border, hence the 1 added to the origin. With the
        // origin at (100, 40), a row from (0, 18) to (90, 36) becomes (101, 59) to (191, 77), and
        // the click lands on (146, 68).
        const RECT row = offset(popup.layout.items[i], popup.origin.x + 1, popup.origin.y + 1);
        click(windows, centre(row), settle);
    }
    // A menu still open after the last click means that the path stopped short of a command.
    if (menus.tracking()) {
        close_menu(menus, settle);
        return fail("menu: \"" + path.back() + "\" opens a popup; name an item in it");
    }
    return {};
}

} // namespace winsys::user::menus
