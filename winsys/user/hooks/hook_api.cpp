/*
 * Hands the three global hook calls to the hook system of the calling task's machine. When none is
 * set up they answer 0 or FALSE and change nothing.
 */
#include "winsys/user/hooks/hook_api.h"

#include "winsys/user/hooks/hook_system.h"

using winsys::user::hooks::current_hook_system;

HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE hInstance, HTASK hTask) {
    auto* hooks = current_hook_system();
    return hooks != nullptr ? hooks->set(idHook, lpfn, hInstance, hTask) : 0;
}

BOOL UnhookWindowsHookEx(HHOOK hhook) {
    auto* hooks = current_hook_system();
    return hooks != nullptr && hooks->unhook(hhook) ? TRUE : FALSE;
}

LRESULT CallNextHookEx(HHOOK hhook, int nCode, WPARAM wParam, LPARAM lParam) {
    auto* hooks = current_hook_system();
    return hooks != nullptr ? hooks->call_next(hhook, nCode, wParam, lParam) : 0;
}
