/*
 * Ties the live menus to the window layer: the constructor registers the popup window class and
 * installs hooks, through which bar painting, menu commands and system keys then arrive. Handles
 * found on windows go through resolve, which turns a template's handle into a live menu in the
 * table before its items are read. A menu command runs a MenuTracker as a nested message loop, and
 * while it lives tracker_ points at it, so both paint paths can read the highlight from it. Item
 * state comes from effective_flags, which works out a system menu's graying from the window's
 * style at each call instead of storing it.
 */
#include "winsys/user/menus/menu_system.h"

#include "winsys/base/context/task_context.h"
#include "winsys/gdi/gdi_api.h"
#include "winsys/kernel/modules/module_resources.h"
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/user/menus/menu_painter.h"
#include "winsys/user/menus/menu_tracker.h"
#include "winsys/user/message_api.h"
#include "winsys/user/paint_api.h"
#include "winsys/user/window_api.h"

#include <cstdint>

namespace winsys::user::menus {

namespace {

// Without a font engine behind the DC (a bare window layer), text is this wide per character.
constexpr int kFallbackCharWidth = 8;

struct SystemItem {
    const char* text;
    WPARAM command; // 0: a separator
};

// Items in display order. A null text becomes a separator in make_system_menu, and the other
// commands pass through system_command before they are stored as ids.
constexpr SystemItem kSystemItems[] = {
    {"&Restore", SC_RESTORE}, {"&Move", SC_MOVE},         {"&Size", SC_SIZE},
    {"Mi&nimize", SC_MINIMIZE}, {"Ma&ximize", SC_MAXIMIZE}, {nullptr, 0},
    {"&Close\tAlt+F4", SC_CLOSE},
};

// Keeps no state of its own: the paint asks the calling task's MenuSystem, which finds the popup
// by its window handle. BeginPaint and EndPaint run even without a menu system, since the window
// would otherwise stay invalid and keep getting WM_PAINT.
LRESULT CALLBACK popup_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (MenuSystem* menus = current_menu_system(); menus != nullptr && dc != 0) menus->paint_popup(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1; // the paint covers it all
    // A click must not activate the popup, so that the owner stays the active window while its
    // menu is open.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

} // namespace

// The hooks capture `this`, so the object has to stay at one address (copying is deleted) and the
// destructor has to clear them.
MenuSystem::MenuSystem(WindowSystem& windows) : windows_(windows) {
    windows_.classes().register_system_class(kPopupClass, popup_procedure, CS_SAVEBITS);
    windows_.services().menus = this;
    UserHooks& hooks = windows_.hooks();
    hooks.menu_command = [this](HWND hwnd, WPARAM command, LPARAM lparam) { menu_command(hwnd, command, lparam); };
    hooks.paint_menu_bar = [this](HWND hwnd) { paint_bar(hwnd); };
    hooks.system_key = [this](HWND hwnd, UINT message, WPARAM vk, LPARAM data) {
        return system_key(hwnd, message, vk, data);
    };
    hooks.window_released = [this](HWND hwnd, HMENU menu) { window_released(hwnd, menu); };
}

MenuSystem::~MenuSystem() {
    UserHooks& hooks = windows_.hooks();
    hooks.menu_command = nullptr;
    hooks.paint_menu_bar = nullptr;
    hooks.system_key = nullptr;
    hooks.window_released = nullptr;
    // Reset only while it still names this object, so that a MenuSystem registered since then
    // keeps its place.
    if (windows_.services().menus == this) windows_.services().menus = nullptr;
}

MenuSystem* current_menu_system() {
    WindowSystem* windows = try_current_window_system();
    return windows != nullptr ? windows->services().menus : nullptr;
}

// The module layer finds the template, then the table builds a live menu from it under a handle of
// its own. Each successful call builds another menu, so changes to one do not show in the next.
// Without a task context or its modules the result is 0.
HMENU MenuSystem::load(HINSTANCE instance, LPCSTR name) {
    kernel::TaskContext* context = kernel::try_current_context();
    if (context == nullptr || context->modules == nullptr) return 0;
    const HMENU found = modules::load_menu(*context->modules, instance, name);
    if (found == 0) return 0;
    std::optional<resources::MenuTemplate> menu = modules::menu_template(*context->modules, found);
    return menu ? table_.build(*menu) : HMENU{0};
}

// Zero and live handles come back unchanged. A template's handle is built under that same number,
// so the handle a window already stores stays good and the next call takes the early return. A
// handle that is neither gives 0.
HMENU MenuSystem::resolve(HMENU menu) {
    if (menu == 0 || table_.is_menu(menu)) return menu;
    kernel::TaskContext* context = kernel::try_current_context();
    if (context == nullptr || context->modules == nullptr) return 0;
    std::optional<resources::MenuTemplate> found = modules::menu_template(*context->modules, menu);
    return found ? table_.build(*found, menu) : HMENU{0};
}

Menu* MenuSystem::find(HMENU menu) { return table_.find(menu); }

HMENU MenuSystem::make_system_menu(HWND hwnd) {
    const HMENU menu = table_.create(true);
    if (menu == 0) return 0;
    for (const SystemItem& item : kSystemItems) {
        if (item.text == nullptr) table_.append(menu, MF_SEPARATOR, 0, nullptr);
        else table_.append(menu, MF_STRING, windows_.system_command(item.command), item.text);
    }
    // This link is what makes effective_flags look at the window's state; without it the items
    // would show their stored flags alone.
    table_.find(menu)->system_of = hwnd;
    return menu;
}

// With `revert` the copy is destroyed and forgotten, and the next call without it builds a fresh
// default menu. Handles to the old copy are dead from then on.
HMENU MenuSystem::system_menu(HWND hwnd, bool revert) {
    if (!windows_.tree().is_window(hwnd)) return 0;
    auto it = system_menus_.find(hwnd);
    if (revert) {
        if (it != system_menus_.end()) {
            table_.destroy(it->second);
            system_menus_.erase(it);
        }
        return 0;
    }
    // The map entry can outlast its menu if the menu was destroyed through the table, so a dead
    // handle is replaced by a new copy.
    if (it != system_menus_.end() && table_.is_menu(it->second)) return it->second;
    const HMENU menu = make_system_menu(hwnd);
    if (menu != 0) system_menus_[hwnd] = menu;
    return menu;
}

// Decided by the WS_SYSMENU style; with it, the menu is created on demand, so asking may use up a
// handle.
HMENU MenuSystem::system_menu_if_any(HWND hwnd) {
    const Window* w = windows_.tree().find(hwnd);
    if (w == nullptr || (w->style & WS_SYSMENU) == 0) return 0;
    return system_menu(hwnd, false);
}

bool MenuSystem::is_system_menu(HMENU menu) const {
    const Menu* m = table_.find(menu);
    return m != nullptr && m->system_of != 0;
}

// Adds MF_GRAYED to the stored flags and never clears one, so an item grayed by the program stays
// gray. For a maximized window with a thick frame and both boxes, Move, Size and Maximize turn
// gray while Restore and Minimize stay available. A bad index or dead menu gives 0.
UINT MenuSystem::effective_flags(HMENU menu, std::size_t index) const {
    const Menu* m = table_.find(menu);
    if (m == nullptr || index >= m->items.size()) return 0;
    const MenuEntry& e = m->items[index];
    UINT flags = e.flags;
    const Window* w = m->system_of != 0 ? windows_.tree().find(m->system_of) : nullptr;
    if (w == nullptr || e.is_popup() || e.is_separator()) return flags;
    const bool minimized = (w->style & WS_MINIMIZE) != 0;
    const bool maximized = (w->style & WS_MAXIMIZE) != 0;
    bool gray = false;
    // The low four bits are ignored, so an id that differs from an SC_ value only there falls
    // under the same case.
    switch (e.id & 0xFFF0) {
    case SC_RESTORE: gray = !minimized && !maximized; break;
    case SC_MOVE: gray = maximized; break;
    case SC_SIZE: gray = minimized || maximized || (w->style & WS_THICKFRAME) == 0; break;
    case SC_MINIMIZE: gray = minimized || (w->style & WS_MINIMIZEBOX) == 0; break;
    case SC_MAXIMIZE: gray = maximized || (w->style & WS_MAXIMIZEBOX) == 0; break;
    default: break;
    }
    return gray ? flags | MF_GRAYED : flags;
}

TextMeasure MenuSystem::measure() const {
    TextMeasure m;
    WindowSystem& windows = windows_;
    // Captures the window system and opens a DC for each measurement, so the returned TextMeasure
    // holds no DC open and does not depend on this object, only on the window system outliving it.
    m.width = [&windows](std::string_view text) {
        if (text.empty()) return 0;
        WindowDc scoped(windows.painting(), 0, false);
        const DWORD extent = scoped.dc() != 0 ? GetTextExtent(scoped.dc(), text.data(),
                                                              static_cast<int>(text.size()))
                                              : 0;
        // A width of zero counts as having no font: "Open" then measures 4 * 8 = 32.
        return LOWORD(extent) != 0 ? static_cast<int>(LOWORD(extent)) : kFallbackCharWidth * static_cast<int>(text.size());
    };
    WindowDc scoped(windows.painting(), 0, false);
    TEXTMETRIC tm{};
    if (scoped.dc() != 0 && GetTextMetrics(scoped.dc(), &tm) && tm.tmHeight > 0)
        m.height = tm.tmHeight;
    return m;
}

RECT MenuSystem::bar_rect(HWND hwnd) const {
    const Window* w = windows_.tree().find(hwnd);
    if (w == nullptr) return RECT{};
    return menu_bar_rect(windows_.tree().screen_rect(hwnd), windows_.frame_shape(*w), windows_.settings().metrics);
}

// A child window's id is a control number and not a menu handle, so children leave before resolve
// sees it. layout_bar works from the bar's corner, and the loop then moves the rectangles to the
// screen.
std::vector<RECT> MenuSystem::bar_items(HWND hwnd) {
    const Window* w = windows_.tree().find(hwnd);
    if (w == nullptr || (w->style & WS_CHILD) != 0) return {};
    const Menu* m = table_.find(resolve(w->id));
    const RECT bar = bar_rect(hwnd);
    if (m == nullptr || is_empty(bar)) return {};
    std::vector<RECT> items = layout_bar(*m, width(bar), height(bar) - 1, measure());
    for (RECT& r : items) r = offset(r, bar.left, bar.top);
    return items;
}

RECT MenuSystem::system_box_rect(HWND hwnd) const {
    const Window* w = windows_.tree().find(hwnd);
    if (w == nullptr || (w->style & WS_SYSMENU) == 0) return RECT{};
    const FrameMetrics& metrics = windows_.settings().metrics;
    RECT caption = caption_rect(windows_.tree().screen_rect(hwnd), windows_.frame_shape(*w), metrics);
    if (is_empty(caption)) return RECT{};
    // Cut to the caption's width: a caption from 10 to 200 with a size_button of 18 gives a box
    // from 10 to 28.
    caption.right = static_cast<INT>(std::min<int>(caption.right, caption.left + metrics.size_button));
    return caption;
}

void MenuSystem::paint_bar(HWND hwnd) {
    const Window* w = windows_.tree().find(hwnd);
    if (w == nullptr || (w->style & (WS_CHILD | WS_MINIMIZE)) != 0 || w->id == 0) return;
    const HMENU menu = resolve(w->id);
    const Menu* m = table_.find(menu);
    if (m == nullptr) return;
    const RECT screen = windows_.tree().screen_rect(hwnd);
    std::vector<RECT> items = bar_items(hwnd);
    RECT bar = bar_rect(hwnd);
    bar.bottom = static_cast<INT>(bar.bottom - 1); // the frame's line under the bar stays
    std::vector<UINT> flags(m->items.size());
    for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = effective_flags(menu, i);
    // Another window's tracker must not light an item here, hence the owner check; -1 highlights
    // nothing.
    const int highlight = tracker_ != nullptr && tracker_->owner() == hwnd ? tracker_->bar_item() : -1;
    WindowDc scoped(windows_.painting(), hwnd, true);
    if (scoped.dc() == 0) return;
    // Bar and items come in screen coordinates, while the DC starts at the window's corner: for a
    // window at (100, 50), a bar at (104, 70) is filled from (4, 20).
    const RECT local_bar = offset(bar, -screen.left, -screen.top);
    FillRect(scoped.dc(), &local_bar, static_cast<HBRUSH>(COLOR_MENU + 1));
    for (RECT& r : items) r = offset(r, -screen.left, -screen.top);
    draw_bar_items(scoped.dc(), *m, items, flags, highlight);
}

// Menu, layout and highlight live in the tracker's entry for the popup, so a popup window that is
// not on its stack draws nothing.
void MenuSystem::paint_popup(HWND popup, HDC dc) {
    const OpenPopup* p = tracker_ != nullptr ? tracker_->popup_of(popup) : nullptr;
    const Menu* m = p != nullptr ? table_.find(p->menu) : nullptr;
    if (m == nullptr) return;
    std::vector<UINT> flags(m->items.size());
    for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = effective_flags(p->menu, i);
    draw_popup(dc, *m, p->layout, flags, p->highlight);
}

void MenuSystem::menu_command(HWND hwnd, WPARAM command, LPARAM lparam) {
    if (tracker_ != nullptr) return; // one menu loop at a time
    const HWND top = windows_.tree().top_level(hwnd);
    const Window* w = windows_.tree().find(top);
    if (w == nullptr || windows_.tree().is_disabled(top)) return;
    // Registers itself in tracker_, so a menu command arriving during the nested loop returns at
    // the check above. The call comes back only when the menu has closed.
    MenuTracker tracker(*this, top);
    // For the mouse, lparam is a screen point whose halves are sign-extended, so 0xFFF6 means -10
    // and not 65526. For a key, its low byte is the character, 0 when the bar is to be entered
    // without one.
    if ((command & 0xFFF0) == SC_MOUSEMENU)
        tracker.run_from_mouse(POINT{static_cast<INT>(static_cast<std::int16_t>(LOWORD(lparam))),
                                     static_cast<INT>(static_cast<std::int16_t>(HIWORD(lparam)))});
    else
        tracker.run_from_key(static_cast<char>(lparam & 0xFF));
}

// Alt pressed and released with no key between, or F10, opens the bar.
bool MenuSystem::system_key(HWND hwnd, UINT message, WPARAM vk, LPARAM data) {
    // Set when the key was already down. Repeats of a held Alt must not arm alt_pressed_in_ again
    // after another key has cleared it.
    const bool repeat = (HIWORD(data) & 0x4000) != 0;
    if (message == WM_SYSKEYDOWN) {
        if (vk == VK_MENU) {
            if (!repeat) alt_pressed_in_ = hwnd;
            return false;
        }
        alt_pressed_in_ = 0;
        if (vk == VK_F10) {
            windows_.send(windows_.tree().top_level(hwnd), WM_SYSCOMMAND, windows_.system_command(SC_KEYMENU), 0);
            return true;
        }
        return false;
    }
    if (message == WM_SYSKEYUP && vk == VK_MENU && alt_pressed_in_ == hwnd) {
        // Cleared before the send, because the command can run a whole menu loop before it
        // returns.
        alt_pressed_in_ = 0;
        windows_.send(windows_.tree().top_level(hwnd), WM_SYSCOMMAND, windows_.system_command(SC_KEYMENU), 0);
        return true;
    }
    if (message == WM_SYSKEYUP && vk != VK_MENU) alt_pressed_in_ = 0;
    return false;
}

// Drops all that is kept for the window. A system menu entry left behind would be found again by a
// later window given the same handle.
void MenuSystem::window_released(HWND hwnd, HMENU menu) {
    if (alt_pressed_in_ == hwnd) alt_pressed_in_ = 0;
    if (menu != 0 && table_.is_menu(menu)) table_.destroy(menu);
    if (auto it = system_menus_.find(hwnd); it != system_menus_.end()) {
        table_.destroy(it->second);
        system_menus_.erase(it);
    }
}

} // namespace winsys::user::menus
