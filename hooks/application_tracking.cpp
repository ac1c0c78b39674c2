// Following the windows the desktop started programs in: the entries, and
// APPHOOK, the procedure those windows are subclassed with.
#include <algorithm>

#include "hooks/kesthook_exports.h"
#include "hooks/kesthook_state.h"
#include "hooks/replacement_window.h"
#include "shared/hook_messages.h"

namespace ordano::hooks {

namespace {

WNDPROC current_procedure(HWND hwnd) { return reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWL_WNDPROC)); }

WNDPROC subclass(KesthookState& s, HWND hwnd) {
    const auto original =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&APPHOOK)));
    std::erase_if(s.subclassed, [&](const SubclassedWindow& w) { return w.window == hwnd; });
    if (original != nullptr) s.subclassed.push_back({hwnd, original});
    return original;
}

// The procedure the program's own handling goes to: the entries', else the
// one the window had when it was subclassed.
WNDPROC previous_of(KesthookState& s, HWND hwnd) {
    if (const ApplicationEntry* first = s.entries.first_of(hwnd)) return first->previous;
    auto it = std::find_if(s.subclassed.begin(), s.subclassed.end(), [&](const SubclassedWindow& w) { return w.window == hwnd; });
    return it != s.subclassed.end() ? it->original : nullptr;
}

// The window gets back the procedure it had when another is in place.
void restore(HWND hwnd, WNDPROC previous) {
    if (IsWindow(hwnd) && previous != nullptr && current_procedure(hwnd) != previous)
        SetWindowLongPtr(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

// The window is being destroyed: its entries go to another main window of
// its program, or the desktop learns that it ended.
void window_destroyed(KesthookState& s, HWND hwnd) {
    const ApplicationEntry* first = s.entries.first_of(hwnd);
    if (first == nullptr) return;
    const WNDPROC previous = first->previous;
    const std::vector<ListedWindow> list = listed_windows();
    const HTASK desktop_task = IsWindow(s.notify) ? GetWindowTask(s.notify) : 0;
    const HWND found = find_replacement(list, hwnd, first->application_type, desktop_task);
    if (found != 0) {
        const ApplicationEntry* tracked = s.entries.first_of(found);
        notify_post(s, kMsgMainWindowReplaced, 0, MAKELPARAM(found, tracked != nullptr ? tracked->item : 0));
        restore(hwnd, previous);
        const WNDPROC found_previous = tracked != nullptr ? tracked->previous : subclass(s, found);
        for (WORD handle : s.entries.handles_of(hwnd)) {
            ApplicationEntry* e = s.entries.find(handle);
            if (e == nullptr) continue; // the desktop removed it meanwhile
            e->window = found;
            e->previous = found_previous;
            notify_send(s, kMsgEntryFollows, 0, MAKELPARAM(found, e->item));
        }
        if (s.playback.target == hwnd) {
            s.playback.target = found;
            s.playback.activate_pending = true;
        }
        return;
    }
    if (s.entries.any_released()) notify_send(s, kMsgReleasedWindowGone, hwnd, 0);
    // Answering 1045 the desktop forgot the released entries: the report
    // names the first entry left.
    if (const ApplicationEntry* left = s.entries.first_of(hwnd))
        notify_send(s, kMsgTrackedWindowGone, 1, MAKELPARAM(hwnd, left->item));
}

// The library's part of APPHOOK, inside its instance: the notifications,
// and the procedure the program's own handling goes to, taken before them
// (answering them the desktop may move or remove the entries).
WNDPROC track_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM) {
    KesthookState& s = kesthook_state();
    const WNDPROC previous = previous_of(s, hwnd);
    if (message == WM_NCDESTROY)
        std::erase_if(s.subclassed, [&](const SubclassedWindow& w) { return w.window == hwnd; });
    if (message == WM_DESTROY || message == WM_QUIT) {
        window_destroyed(s, hwnd);
    } else if (message == WM_SYSCOMMAND && (wparam & 0xFFF0) == SC_MINIMIZE) {
        if (const ApplicationEntry* e = s.entries.minimize_reporter(hwnd))
            notify_send(s, kMsgTrackedWindowGone, 0, MAKELPARAM(hwnd, e->item));
    }
    return previous;
}

} // namespace

LRESULT CALLBACK APPHOOK(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    const WNDPROC previous = winsys::modules::ExportThunk<"KESTHOOK", &track_message>::call(hwnd, message, wparam, lparam);
    if (previous == nullptr || previous == &APPHOOK) return DefWindowProc(hwnd, message, wparam, lparam);
    return CallWindowProc(previous, hwnd, message, wparam, lparam);
}

WORD WINAPI UIADDAPPLICATIONHOOK(HWND window, WORD item, LPCSTR program, WORD flags, WORD reuse, WORD application_type) {
    if (os2_mode()) return 1;
    KesthookState& s = kesthook_state();
    if (reuse != 0) {
        if (ApplicationEntry* e = s.entries.reusable(window)) {
            if (e->item != item) e->item = item;
            e->flags = static_cast<WORD>(e->flags & ~kReleased);
            return 1;
        }
    }
    ApplicationEntry entry;
    entry.window = window;
    entry.item = item;
    entry.program = program_name(program != nullptr ? program : "");
    entry.flags = flags;
    entry.application_type = LOBYTE(application_type);
    if (const ApplicationEntry* sibling = s.entries.first_of(window)) entry.previous = sibling->previous;
    else entry.previous = subclass(s, window);
    s.entries.add(entry);
    return 1;
}

WORD WINAPI UIREMOVEAPPLICATIONHOOK(HWND window, WORD remove, WORD released) {
    KesthookState& s = kesthook_state();
    ApplicationEntry* e = s.entries.to_remove(window, remove != 0, released != 0);
    if (e == nullptr || e->item == 0) return 0;
    const WORD item = e->item;
    if (remove == 0) {
        e->flags |= kReleased;
        return item;
    }
    const WNDPROC previous = e->previous;
    s.entries.remove(e->handle);
    // The subclass stays while another entry still follows the window.
    if (!os2_mode() && s.entries.first_of(window) == nullptr) restore(window, previous);
    return item;
}

HWND WINAPI UIGETWINDOWFROMPROGRAM(LPCSTR program) {
    const ApplicationEntry* e = kesthook_state().entries.of_program(program != nullptr ? program : "");
    return e != nullptr ? e->window : 0;
}

WORD WINAPI UIGETNEXTTASKFILE(LPWORD cursor) {
    if (cursor == nullptr) return 0;
    const ApplicationEntry* e = kesthook_state().entries.after(*cursor);
    *cursor = e != nullptr ? e->handle : 0;
    return e != nullptr ? e->item : 0;
}

void release_everything(KesthookState& s) {
    if (!os2_mode())
        for (const ApplicationEntry& e : s.entries.all()) restore(e.window, e.previous);
    s.entries.clear();
    s.subclassed.clear();
    if (s.playback.hook != 0) {
        UnhookWindowsHookEx(s.playback.hook);
        s.playback.hook = 0;
    }
    free_playback_buffer(s.playback);
}

} // namespace ordano::hooks
