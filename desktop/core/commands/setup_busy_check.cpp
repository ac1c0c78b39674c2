/*
 * Lets a setup command run only when no item of the window still has a window open, and keeps the
 * desktop's windows disabled meanwhile.
 */
#include "desktop/core/commands/setup_busy_check.h"

#include "desktop/core/desktop_build.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/selection/item_selection.h"

namespace ordano::desktop {

namespace {

// The setup dialogs of archives (1040) and services (1051) come with the
// desktop's setup; until then nothing changes and the desktop stays as built.
int run_setup_dialog(DesktopState&, HWND, WORD) { return 0; }

} // namespace

bool nothing_open_for_setup(DesktopState& s, HWND window) {
    for (HLOCAL item : window_items(window)) {
        if (!item_busy(item)) continue;
        const HWND opened = item_opened(item);
        // The search stops at the first window still open and brings it to the front. A busy item
        // without a living window is only marked so, and loses its mark; marks cleared before an
        // open window is found stay cleared.
        if (opened != 0 && IsWindow(opened)) {
            s.last_error = kMsgWindowsStillOpen;
            show_message(s, window, kCaptionWindowStillOpen, item_title(item).c_str(), MB_ICONHAND);
            if (IsIconic(opened)) SendMessage(opened, WM_SYSCOMMAND, SC_RESTORE, 0);
            SetActiveWindow(opened);
            return false;
        }
        set_item_busy(item, false);
        repaint_item(window, item);
    }
    return true;
}

void run_setup_with_busy_check(DesktopState& s, HWND window, WORD command) {
    if (!nothing_open_for_setup(s, window)) return;
    enable_desktop_windows(s, window, false);
    const int result = run_setup_dialog(s, window, command);
    // Enabled again whatever the result, and before a rebuild, which only a result other than 0
    // brings about.
    enable_desktop_windows(s, window, true);
    if (result != 0) build_desktop(s);
}

} // namespace ordano::desktop
