// TranslateAccelerator: a key of the table becomes the command it names,
// sent to the given window (HIWORD(lParam) = 1). A command that is an item
// of the window's menu obeys its state: WM_INITMENU first, then nothing when
// the item is grayed or disabled.
#include "winsys/base/context/task_context.h"
#include "winsys/kernel/modules/module_resources.h"
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/user/menus/menu_system.h"
#include "winsys/user/message_constants.h"

namespace winsys::user::menus {

namespace {

// Key-down messages match only virtual-key entries, and all three modifiers must agree exactly: an
// entry for Ctrl alone fails while Shift is held as well. Character messages match only the other
// entries and ignore Shift and Ctrl, whose effect is already in the character code.
bool matches(const resources::Accelerator& a, const MSG& msg, bool shift, bool ctrl, bool alt) {
    const bool virt = (a.flags & FVIRTKEY) != 0;
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        return virt && a.key == msg.wParam && shift == ((a.flags & FSHIFT) != 0) &&
               ctrl == ((a.flags & FCONTROL) != 0) && alt == ((a.flags & FALT) != 0);
    }
    if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR)
        return !virt && a.key == msg.wParam && alt == ((a.flags & FALT) != 0);
    return false;
}

} // namespace

bool MenuSystem::translate_accelerator(HWND hwnd, HACCEL table, const MSG& msg) {
    // While a menu is being tracked, keys are left to it and no accelerator fires.
    if (tracker_ != nullptr || !windows_.tree().is_window(hwnd)) return false;
    kernel::TaskContext* context = kernel::try_current_context();
    if (context == nullptr || context->modules == nullptr) return false;
    std::optional<resources::AcceleratorTable> keys = modules::accelerator_table(*context->modules, table);
    if (!keys) return false;
    const InputState& input = windows_.input().state();
    // The taken table gives the modifiers as they stood at the messages read so far, even if the
    // user has since let go.
    const bool shift = input.key_down(VK_SHIFT), ctrl = input.key_down(VK_CONTROL), alt = input.key_down(VK_MENU);
    for (const resources::Accelerator& a : keys->entries) {
        if (!matches(a, msg, shift, ctrl, alt)) continue;
        const Window* w = windows_.tree().find(hwnd);
        // A child window's id is a control number, not a menu handle, so it must not be looked up
        // as one.
        const HMENU menu = (w->style & WS_CHILD) == 0 ? resolve(w->id) : HMENU{0};
        if (menu != 0 && table_.locate(menu, a.command, MF_BYCOMMAND)) {
            if ((w->style & WS_MINIMIZE) == 0) windows_.send(hwnd, WM_INITMENU, menu, 0);
            // The WM_INITMENU handler may have changed or replaced items, so the place is found
            // again before its state is read. A grayed item still returns true: the key is used
            // up, though no command goes out.
            std::optional<ItemPlace> place = table_.locate(resolve(menu), a.command, MF_BYCOMMAND);
            if (place && (effective_flags(place->menu, place->index) & (MF_GRAYED | MF_DISABLED)) != 0) return true;
        } else if (const HMENU system = system_menus_.contains(hwnd) ? system_menus_[hwnd] : HMENU{0};
                   system != 0 && table_.locate(system, a.command, MF_BYCOMMAND)) {
            // Commands of the system menu get no WM_INITMENU first and go out as WM_SYSCOMMAND.
            std::optional<ItemPlace> place = table_.locate(system, a.command, MF_BYCOMMAND);
            if ((effective_flags(place->menu, place->index) & (MF_GRAYED | MF_DISABLED)) != 0) return true;
            windows_.send(hwnd, WM_SYSCOMMAND, a.command, 0);
            return true;
        }
        // The handler of WM_INITMENU may have destroyed the window. Commands found in neither menu
        // also arrive here, with no state to obey.
        if (windows_.tree().is_window(hwnd)) windows_.send(hwnd, WM_COMMAND, a.command, MAKELPARAM(0, 1));
        return true;
    }
    return false;
}

} // namespace winsys::user::menus
