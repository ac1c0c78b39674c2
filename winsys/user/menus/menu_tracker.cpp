/*
 * Runs one menu session for an owner window in a message loop of its own. Input moves a slot along
 * the bar, where the system menu, if there is one, comes first, and grows or shrinks a stack of
 * popups in which each one hangs from the highlighted item of the one before. Choosing a command
 * only records it and sets done_; once the loop ends, finish closes the popups, gives back the
 * capture and posts the command. Messages sent to the owner on the way may change menus or destroy
 * windows, so menus are kept as handles and looked up when needed.
 */
#include "winsys/user/menus/menu_tracker.h"

#include "winsys/base/charset/code_pages.h"
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/user/menus/menu_system.h"
#include "winsys/user/message_api.h"
#include "winsys/user/paint_api.h"
#include "winsys/user/window_api.h"

#include <algorithm>

namespace winsys::user::menus {

namespace {

// Client and non-client messages count alike, because tracking goes by the screen point in the
// message and not by the window area that was hit.
bool is_mouse_message(UINT m) {
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}
// The second press of a quick pair arrives as a double click, so the left button's double clicks
// count as presses too.
bool is_button_down(UINT m) {
    return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_NCLBUTTONDOWN || m == WM_NCRBUTTONDOWN ||
           m == WM_LBUTTONDBLCLK || m == WM_NCLBUTTONDBLCLK;
}
bool is_button_up(UINT m) {
    return m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_NCLBUTTONUP || m == WM_NCRBUTTONUP;
}

constexpr UINT kClosed = 0xFFFF; // WM_MENUSELECT flags when the menu closes

} // namespace

// Registers at once, so that painting finds the highlight from the first selected slot on. The
// former tracker is put back by the destructor, so nested trackers have to end in reverse order.
MenuTracker::MenuTracker(MenuSystem& menus, HWND owner) : menus_(menus), owner_(owner) {
    bar_ = menus_.resolve(GetMenu(owner));
    system_ = menus_.system_menu_if_any(owner);
    previous_ = menus_.tracker_;
    menus_.tracker_ = this;
}

MenuTracker::~MenuTracker() {
    close_popups_from(0);
    menus_.tracker_ = previous_;
}

// With a system menu and three bar items there are four slots: 0 is the system menu and 1 to 3 are
// the items.
int MenuTracker::slot_count() const {
    const Menu* bar = bar_ != 0 ? menus_.find(bar_) : nullptr;
    return (system_ != 0 ? 1 : 0) + (bar != nullptr ? static_cast<int>(bar->items.size()) : 0);
}

bool MenuTracker::slot_is_system(int slot) const { return system_ != 0 && slot == 0; }

// Turns the slot back into an index into the bar's items: slot 3 is item 2 when there is a system
// menu and item 3 when there is none. The system menu gives -1, which paint_bar draws as no
// highlight.
int MenuTracker::bar_item() const {
    if (slot_ < 0 || slot_is_system(slot_)) return -1;
    return slot_ - (system_ != 0 ? 1 : 0);
}

// A result of 0 is how callers recognise a bar item that is a plain command; a missing item gives
// 0 as well.
HMENU MenuTracker::slot_menu(int slot) const {
    if (slot < 0) return 0;
    if (slot_is_system(slot)) return system_;
    const Menu* bar = menus_.find(bar_);
    const std::size_t i = static_cast<std::size_t>(slot - (system_ != 0 ? 1 : 0));
    if (bar == nullptr || i >= bar->items.size() || !bar->items[i].is_popup()) return 0;
    return bar->items[i].popup;
}

// The pointer leads into popups_, so it must not be kept while a popup is opened or closed.
const OpenPopup* MenuTracker::popup_of(HWND window) const {
    for (const OpenPopup& p : popups_)
        if (p.window == window) return &p;
    return nullptr;
}

// Levels from 0 up are popups, and -1 is the bar or system box with the slot as index; on_mouse
// reads -2 as outside the menu. Popups are tried deepest first, because a submenu overlaps its
// parent and lies on top.
MenuTracker::Spot MenuTracker::where(POINT screen) const {
    for (std::size_t level = popups_.size(); level-- > 0;) {
        const OpenPopup& p = popups_[level];
        const RECT box{p.origin.x, p.origin.y, static_cast<INT>(p.origin.x + p.layout.width),
                       static_cast<INT>(p.origin.y + p.layout.height)};
        if (!contains(box, screen)) continue;
        // Item rectangles start inside the popup's one-pixel border: with the origin at 100,
        // screen x 120 becomes 19. A point on the border keeps its level but finds no item.
        const POINT local{static_cast<INT>(screen.x - p.origin.x - 1), static_cast<INT>(screen.y - p.origin.y - 1)};
        return Spot{static_cast<int>(level), item_at(p.layout.items, local)};
    }
    if (system_ != 0 && contains(menus_.system_box_rect(owner_), screen)) return Spot{-1, 0};
    if (bar_ != 0) {
        const int item = item_at(menus_.bar_items(owner_), screen);
        if (item >= 0) return Spot{-1, item + (system_ != 0 ? 1 : 0)};
    }
    return Spot{};
}

// Grayed items count, so the keyboard can reach them; -1 when the menu has nothing but separators.
int MenuTracker::first_item(HMENU menu) const {
    const Menu* m = menus_.find(menu);
    if (m == nullptr) return -1;
    for (std::size_t i = 0; i < m->items.size(); ++i)
        if (!m->items[i].is_separator()) return static_cast<int>(i);
    return -1;
}

// Takes the capture for the owner so that mouse input outside its windows arrives too; loop later
// reads the loss of it as a sign to stop. The owner is checked again at the end, since its
// WM_INITMENU handler may have destroyed it.
bool MenuTracker::begin(HMENU first) {
    if (first == 0 || !IsWindow(owner_)) return false;
    menus_.windows().input().set_capture(owner_);
    SendMessage(owner_, WM_INITMENU, first, 0);
    // WM_INITMENU may have changed the menus.
    bar_ = menus_.resolve(GetMenu(owner_));
    return IsWindow(owner_) != FALSE;
}

void MenuTracker::run_from_mouse(POINT screen) {
    const Spot spot = where(screen);
    if (spot.level != -1) return;
    if (!begin(slot_is_system(spot.index) ? system_ : bar_)) return;
    select_slot(spot.index, true, true, false);
    loop();
    finish();
}

// A space opens the system menu, 0 selects a slot without opening it, and a letter opens the bar
// item with that mnemonic. A letter that matches nothing returns before begin, so the owner gets
// no menu messages.
void MenuTracker::run_from_key(char key) {
    int slot = -1;
    bool open = false;
    if (key == ' ') {
        if (system_ == 0) return;
        slot = 0;
        open = true;
    } else if (key == 0) {
        // Prefers the first bar item: slot 1 beside a system menu, slot 0 without one. If the bar
        // is empty, the system menu is taken, and with neither the slot stays -1.
        slot = bar_ != 0 && slot_count() > (system_ != 0 ? 1 : 0) ? (system_ != 0 ? 1 : 0) : (system_ != 0 ? 0 : -1);
    } else {
        const Menu* bar = menus_.find(bar_);
        const char wanted = static_cast<char>(charset::ansi_upper(static_cast<std::uint8_t>(key)));
        for (std::size_t i = 0; bar != nullptr && i < bar->items.size(); ++i)
            if (mnemonic_of(bar->items[i].text) == wanted) {
                slot = static_cast<int>(i) + (system_ != 0 ? 1 : 0);
                open = true;
                break;
            }
    }
    if (slot < 0) return;
    if (!begin(slot_is_system(slot) ? system_ : bar_)) return;
    select_slot(slot, open, false, true);
    // A mnemonic of a command on the bar itself chooses it at once.
    if (open && slot_menu(slot) == 0 && !slot_is_system(slot)) {
        // Looked up again and range-checked, because the owner may have changed the bar while
        // handling the messages sent since the slot was found.
        const Menu* bar = menus_.find(bar_);
        const std::size_t i = static_cast<std::size_t>(bar_item());
        if (bar != nullptr && i < bar->items.size() && (menus_.effective_flags(bar_, i) & (MF_GRAYED | MF_DISABLED)) == 0)
            choose(bar->items[i].id, false);
    }
    if (!done_) loop();
    finish();
}

void MenuTracker::loop() {
    while (!done_) {
        MSG msg{};
        if (!GetMessage(&msg, 0, 0, 0)) {
            // The quit message is used up here, so its code is kept for finish to post again; the
            // program's own loop would otherwise never end.
            quit_code_ = static_cast<int>(msg.wParam);
            break;
        }
        if (!IsWindow(owner_)) break;
        if (is_mouse_message(msg.message)) {
            on_mouse(msg);
        } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            // Queues the character message for the key, which a later turn hands to on_char;
            // mnemonics depend on it.
            TranslateMessage(&msg);
            on_key(msg.wParam);
        } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
            on_char(static_cast<BYTE>(msg.wParam));
        } else if (msg.message != WM_KEYUP && msg.message != WM_SYSKEYUP) {
            // Paints, timers and the like still reach their windows while the menu is open. Key
            // releases are dropped, so letting go of Alt here does not reach system_key.
            DispatchMessage(&msg);
        }
        // Someone else took the mouse (a window came up): the menu gives way.
        if (!done_ && menus_.windows().input().capture() != owner_) break;
    }
}

void MenuTracker::finish() {
    close_popups_from(0);
    const bool had_slot = slot_ >= 0;
    // Cleared before paint_bar, which would otherwise draw the bar with the old item still lit.
    slot_ = -1;
    if (menus_.windows().input().capture() == owner_) menus_.windows().input().release_capture();
    if (IsWindow(owner_)) {
        SendMessage(owner_, WM_MENUSELECT, 0, MAKELPARAM(kClosed, 0));
        if (had_slot) menus_.paint_bar(owner_);
        // Posted and not sent, so the command runs from the owner's message loop after this
        // session has ended, and a dialog it opens does not run inside the menu.
        if (chosen_) PostMessage(owner_, chosen_->second ? WM_SYSCOMMAND : WM_COMMAND, chosen_->first, 0);
    }
    if (quit_code_) PostQuitMessage(*quit_code_);
}

void MenuTracker::on_mouse(const MSG& msg) {
    const Spot spot = where(msg.pt);
    const UINT m = msg.message;
    if (spot.level == -2) {
        if (is_button_down(m)) done_ = true; // a press elsewhere closes the menu
        return;
    }
    if (spot.level == -1) {
        // Sliding along the bar changes the slot only with a popup open or the left button held,
        // so a plain move after F10 leaves the selection alone. Releasing on the title of an open
        // popup does nothing, which lets a single click leave the menu open.
        const bool popup_open = !popups_.empty();
        if (spot.index != slot_ && (popup_open || is_button_down(m) || (msg.wParam & MK_LBUTTON) != 0))
            select_slot(spot.index, true, true, false);
        else if (spot.index == slot_ && is_button_down(m) && !popup_open)
            open_slot_popup(false);
        else if (spot.index == slot_ && is_button_up(m) && slot_menu(slot_) == 0 && !slot_is_system(slot_)) {
            const Menu* bar = menus_.find(bar_);
            const std::size_t i = static_cast<std::size_t>(bar_item());
            if (bar != nullptr && i < bar->items.size() && (menus_.effective_flags(bar_, i) & (MF_GRAYED | MF_DISABLED)) == 0)
                choose(bar->items[i].id, false);
        }
        return;
    }
    const auto level = static_cast<std::size_t>(spot.level);
    if (spot.index < 0) return; // the popup's border
    // Acts only when the item changes; otherwise each small mouse move would close and reopen the
    // submenu.
    if (popups_[level].highlight != spot.index) {
        highlight(level, spot.index, true);
        const Menu* menu = menus_.find(popups_[level].menu);
        if (menu != nullptr && static_cast<std::size_t>(spot.index) < menu->items.size() &&
            menu->items[static_cast<std::size_t>(spot.index)].is_popup())
            open_item_popup(static_cast<int>(level), false);
    }
    // Choosing on release serves both ways of working: press, drag and let go, or one click to
    // open and another to choose.
    if (is_button_up(m)) activate_popup_item(level, spot.index, true);
}

void MenuTracker::on_key(WPARAM vk) {
    switch (vk) {
    case VK_ESCAPE:
        // Escape goes back one level at a time: with a popup and its submenu open, the first press
        // closes the submenu, the second the popup and the third ends the session.
        if (popups_.empty()) done_ = true;
        else close_popups_from(popups_.size() - 1);
        return;
    case VK_MENU:
    case VK_F10: done_ = true; return;
    case VK_LEFT:
        // Inside a submenu, Left only returns to the parent; from the first level it moves to the
        // neighbouring slot.
        if (popups_.size() > 1) close_popups_from(popups_.size() - 1);
        else move_slot(-1);
        return;
    case VK_RIGHT:
        // Right opens the submenu of the highlighted item in the deepest popup; on an ordinary
        // item it moves on to the next slot.
        if (!popups_.empty()) {
            const OpenPopup& p = popups_.back();
            const Menu* menu = menus_.find(p.menu);
            if (menu != nullptr && p.highlight >= 0 && static_cast<std::size_t>(p.highlight) < menu->items.size() &&
                menu->items[static_cast<std::size_t>(p.highlight)].is_popup()) {
                open_item_popup(static_cast<int>(popups_.size() - 1), true);
                return;
            }
        }
        move_slot(1);
        return;
    case VK_UP:
    case VK_DOWN:
        if (!popups_.empty()) move_highlight(vk == VK_DOWN ? 1 : -1);
        else open_slot_popup(true);
        return;
    case VK_RETURN:
        if (!popups_.empty()) {
            activate_popup_item(popups_.size() - 1, popups_.back().highlight, false);
        } else if (slot_menu(slot_) != 0) {
            // On a slot with a closed popup, Enter opens it; on a plain command it chooses the
            // command, unless that is grayed or disabled.
            open_slot_popup(true);
        } else if (slot_ >= 0) {
            const Menu* bar = menus_.find(bar_);
            const std::size_t i = static_cast<std::size_t>(bar_item());
            if (bar != nullptr && i < bar->items.size() && (menus_.effective_flags(bar_, i) & (MF_GRAYED | MF_DISABLED)) == 0)
                choose(bar->items[i].id, false);
        }
        return;
    default: return;
    }
}

void MenuTracker::on_char(BYTE ch) {
    if (ch < 0x20 && ch != 0) return; // Enter, Esc and the like came as keys
    if (ch == ' ' && popups_.empty() && system_ != 0) {
        select_slot(0, true, false, true);
        return;
    }
    const char wanted = static_cast<char>(charset::ansi_upper(ch));
    // Only the deepest open popup is searched, or the bar when none is open, and the first match
    // wins.
    const HMENU menu = popups_.empty() ? bar_ : popups_.back().menu;
    const Menu* m = menus_.find(menu);
    for (std::size_t i = 0; m != nullptr && i < m->items.size(); ++i) {
        if (mnemonic_of(m->items[i].text) != wanted) continue;
        if (popups_.empty()) {
            const int slot = static_cast<int>(i) + (system_ != 0 ? 1 : 0);
            select_slot(slot, true, false, true);
            if (slot_menu(slot) == 0 && (menus_.effective_flags(bar_, i) & (MF_GRAYED | MF_DISABLED)) == 0)
                choose(m->items[i].id, false);
        } else {
            highlight(popups_.size() - 1, static_cast<int>(i), false);
            // Checks for grayed and disabled items itself, so such an item is highlighted but not
            // chosen, and the menu stays open.
            activate_popup_item(popups_.size() - 1, static_cast<int>(i), false);
        }
        return;
    }
    // The owner may know the key: 2 chooses the item LOWORD, 1 closes the menu.
    const bool system = popups_.empty() ? false : popups_.back().system;
    const LRESULT answer = SendMessage(owner_, WM_MENUCHAR, ch, MAKELPARAM(system ? MF_SYSMENU : 0, menu));
    if (HIWORD(answer) == 1) done_ = true;
    if (HIWORD(answer) == 2 && !popups_.empty()) activate_popup_item(popups_.size() - 1, LOWORD(answer), false);
}

// The order matters: the old popups close first because open_slot_popup does nothing while one is
// open, and slot_ is set before paint_bar because the painter reads it through bar_item.
void MenuTracker::select_slot(int slot, bool open, bool by_mouse, bool highlight_first) {
    close_popups_from(0);
    slot_ = slot;
    menus_.paint_bar(owner_);
    menu_select_slot(slot, by_mouse);
    if (open) open_slot_popup(highlight_first);
}

void MenuTracker::open_slot_popup(bool highlight_first) {
    const HMENU popup = slot_menu(slot_);
    if (popup == 0 || !popups_.empty()) return;
    POINT at{};
    int index = 0;
    if (slot_is_system(slot_)) {
        const RECT box = menus_.system_box_rect(owner_);
        at = POINT{box.left, box.bottom};
    } else {
        index = bar_item();
        const std::vector<RECT> items = menus_.bar_items(owner_);
        // The bar is laid out afresh and may have fewer items than when the slot was selected.
        if (static_cast<std::size_t>(index) >= items.size()) return;
        at = POINT{items[static_cast<std::size_t>(index)].left, items[static_cast<std::size_t>(index)].bottom};
    }
    open_popup(popup, at, slot_is_system(slot_), index, highlight_first);
}

void MenuTracker::open_item_popup(int level, bool highlight_first) {
    const auto l = static_cast<std::size_t>(level);
    if (l >= popups_.size()) return;
    // An item has at most one submenu open, so deeper popups go before the new one is pushed; its
    // level is then l + 1.
    close_popups_from(l + 1);
    const OpenPopup& parent = popups_[l];
    const Menu* menu = menus_.find(parent.menu);
    if (menu == nullptr || parent.highlight < 0) return;
    const auto i = static_cast<std::size_t>(parent.highlight);
    if (i >= menu->items.size() || !menu->items[i].is_popup()) return;
    const RECT row = parent.layout.items[i];
    // The submenu overlaps its parent by two pixels: a parent at x 100 and 120 wide puts it at
    // 218, its top level with the row.
    const POINT at{static_cast<INT>(parent.origin.x + parent.layout.width - 2),
                   static_cast<INT>(parent.origin.y + row.top)};
    // `parent` refers into popups_, which open_popup appends to, so it must not be used after this
    // call.
    open_popup(menu->items[i].popup, at, parent.system, parent.highlight, highlight_first);
}

void MenuTracker::open_popup(HMENU menu, POINT at, bool system, int index_in_parent, bool highlight_first) {
    // Sent before measuring, so that the owner can still add, remove or gray items. The menu is
    // looked up only afterwards, as an earlier pointer could be stale by then.
    SendMessage(owner_, WM_INITMENUPOPUP, menu, MAKELPARAM(index_in_parent, system ? 1 : 0));
    const Menu* m = menus_.find(menu);
    if (m == nullptr || !IsWindow(owner_)) return;
    OpenPopup p;
    p.menu = menu;
    p.system = system;
    p.layout = layout_popup(*m, menus_.measure());
    const RECT screen = menus_.windows().settings().screen;
    // Keeps the popup on the screen: on one from 0 to 640, a popup 200 wide asked for at 560 moves
    // to 440. The left and top limits are applied last, so one larger than the screen still shows
    // its upper left corner.
    at.x = static_cast<INT>(std::max<int>(screen.left, std::min<int>(at.x, screen.right - p.layout.width)));
    at.y = static_cast<INT>(std::max<int>(screen.top, std::min<int>(at.y, screen.bottom - p.layout.height)));
    p.origin = at;
    p.highlight = highlight_first ? first_item(menu) : -1;
    p.window = CreateWindowEx(0, kPopupClass, "", WS_POPUP, at.x, at.y, p.layout.width, p.layout.height, owner_, 0,
                              0, nullptr);
    if (p.window == 0) return;
    // Must come before the window is shown, because paint_popup finds the layout through popups_.
    popups_.push_back(p);
    ShowWindow(p.window, SW_SHOWNOACTIVATE);
    UpdateWindow(p.window);
    if (p.highlight >= 0) menu_select_popup_item(popups_.back(), p.highlight, false);
}

// Closes from the deepest level upwards, and 0 closes them all. The entry leaves the stack before
// its window is destroyed, so nothing that runs during the destruction finds it; the window may
// already have gone along with its owner.
void MenuTracker::close_popups_from(std::size_t level) {
    while (popups_.size() > level) {
        const HWND window = popups_.back().window;
        popups_.pop_back();
        if (IsWindow(window)) DestroyWindow(window);
    }
}

// Deeper popups close even when the index stays the same, since they hang from this level's item.
// An index of -1 clears the highlight without telling the owner.
void MenuTracker::highlight(std::size_t level, int index, bool by_mouse) {
    if (level >= popups_.size()) return;
    close_popups_from(level + 1);
    OpenPopup& p = popups_[level];
    if (p.highlight == index) return;
    p.highlight = index;
    repaint_popup(p);
    if (index >= 0) menu_select_popup_item(p, index, by_mouse);
}

void MenuTracker::move_highlight(int step) {
    OpenPopup& p = popups_.back();
    const Menu* m = menus_.find(p.menu);
    if (m == nullptr || m->items.empty()) return;
    const int n = static_cast<int>(m->items.size());
    // With nothing highlighted, Down starts at -1 and first tries item 0, while Up starts at 0 and
    // first tries the last item. Adding n keeps the remainder from going negative: with 5 items,
    // Up from 0 gives (0 - 1 + 5) % 5 = 4. Separators are skipped, and the count of tries ends the
    // search if there is nothing else.
    int i = p.highlight < 0 ? (step > 0 ? -1 : 0) : p.highlight;
    for (int tries = 0; tries < n; ++tries) {
        i = (i + step + n) % n;
        if (!m->items[static_cast<std::size_t>(i)].is_separator()) break;
    }
    highlight(popups_.size() - 1, i, false);
}

void MenuTracker::move_slot(int step) {
    const int n = slot_count();
    if (n <= 1 || slot_ < 0) return;
    // The next menu drops down only if one was open before. Slots wrap round: of four, Left from 0
    // leads to 3.
    const bool reopen = !popups_.empty();
    select_slot((slot_ + step + n) % n, reopen, false, true);
}

void MenuTracker::activate_popup_item(std::size_t level, int index, bool by_mouse) {
    if (level >= popups_.size() || index < 0) return;
    const OpenPopup& p = popups_[level];
    const Menu* m = menus_.find(p.menu);
    if (m == nullptr || static_cast<std::size_t>(index) >= m->items.size()) return;
    const MenuEntry& e = m->items[static_cast<std::size_t>(index)];
    if (e.is_popup()) {
        // A submenu already open stays as it is, so letting the button go over an item whose
        // submenu opened on hover does not rebuild it. The keyboard lights the first item; the
        // mouse does not.
        if (popups_.size() == level + 1) open_item_popup(static_cast<int>(level), !by_mouse);
        return;
    }
    if (e.is_separator() || (menus_.effective_flags(p.menu, static_cast<std::size_t>(index)) & (MF_GRAYED | MF_DISABLED)) != 0)
        return;
    choose(e.id, p.system);
}

// The first caller to get here ends the loop; `system` makes finish post WM_SYSCOMMAND instead of
// WM_COMMAND.
void MenuTracker::choose(WORD id, bool system) {
    chosen_ = std::make_pair(id, system);
    done_ = true;
}

void MenuTracker::repaint_popup(const OpenPopup& p) {
    if (!IsWindow(p.window)) return;
    // No erase is asked for, as the paint covers the whole popup; UpdateWindow then paints at
    // once, so the highlight keeps up with the input.
    InvalidateRect(p.window, nullptr, FALSE);
    UpdateWindow(p.window);
}

void MenuTracker::menu_select_popup_item(const OpenPopup& p, int index, bool by_mouse) {
    const Menu* m = menus_.find(p.menu);
    if (m == nullptr || index < 0 || static_cast<std::size_t>(index) >= m->items.size()) return;
    const MenuEntry& e = m->items[static_cast<std::size_t>(index)];
    UINT flags = static_cast<UINT>(menus_.effective_flags(p.menu, static_cast<std::size_t>(index)) | MF_HILITE);
    if (p.system) flags |= MF_SYSMENU;
    if (by_mouse) flags |= MF_MOUSESELECT;
    // wParam holds the submenu's handle for a popup item and the command id otherwise, so the
    // owner needs MF_POPUP in the flags to tell them apart.
    SendMessage(owner_, WM_MENUSELECT, e.is_popup() ? e.popup : e.id, MAKELPARAM(flags, p.menu));
}

// Tells the owner about a selection on the bar itself. The system menu is no item of the bar, so
// its flags are put together here and its own handle stands in both parameters.
void MenuTracker::menu_select_slot(int slot, bool by_mouse) {
    const UINT mouse = by_mouse ? MF_MOUSESELECT : 0;
    if (slot_is_system(slot)) {
        SendMessage(owner_, WM_MENUSELECT, system_,
                    MAKELPARAM(MF_POPUP | MF_HILITE | MF_SYSMENU | mouse, system_));
        return;
    }
    const Menu* bar = menus_.find(bar_);
    const auto i = static_cast<std::size_t>(slot - (system_ != 0 ? 1 : 0));
    if (bar == nullptr || i >= bar->items.size()) return;
    const MenuEntry& e = bar->items[i];
    const UINT flags = static_cast<UINT>(menus_.effective_flags(bar_, i) | MF_HILITE | mouse);
    SendMessage(owner_, WM_MENUSELECT, e.is_popup() ? e.popup : e.id, MAKELPARAM(flags, bar_));
}

} // namespace winsys::user::menus
