#include "resources/kestlang/change_icon.h"

#include "resources/kestlang/icon_steps.h"
#include "winsys/kernel/modules/export_thunk.h"

namespace ordano::resources {

namespace {

KestlangState& state() { return winsys::modules::this_module_state<KestlangState>(); }

HICON icon_of(int id) {
    if (id <= 0 || id > 0xFFFF) return 0;
    return LoadIcon(state().instance, MAKEINTRESOURCE(static_cast<WORD>(id)));
}

void tell_desktop_the_topic(const ChangeIconDialog& d) {
    if (d.desktop != 0 && IsWindow(d.desktop)) PostMessage(d.desktop, WM_COMMAND, kShowHelpTopicCommand, kChangeIconTopic);
}

// The icon place in the dialog's client coordinates.
RECT icon_place(HWND dialog) {
    RECT place{};
    HWND control = GetDlgItem(dialog, kIconPlace);
    if (control == 0) return place;
    GetWindowRect(control, &place);
    POINT corners[2] = {{place.left, place.top}, {place.right, place.bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void open(HWND dialog, LPARAM parameter) {
    ChangeIconDialog d;
    d.kind = LOWORD(parameter);
    d.current = HIWORD(parameter) != 0 ? HIWORD(parameter) : first_icon_id(d.kind);
    d.shown = d.current;
    d.icon = icon_of(d.current);
    d.desktop = FindWindow(kDesktopClass, nullptr);
    tell_desktop_the_topic(d);
    state().change_icon_dialogs[dialog] = d;
}

// Next or Previous: one step, repeated through posts until an id with an
// icon is reached. A library without a single icon in the set stops after
// a round and keeps what was shown.
void step(HWND dialog, ChangeIconDialog& d, WPARAM button) {
    const IconStep direction = button == kNextButton ? IconStep::next : IconStep::previous;
    d.current = step_icon_id(d.kind, d.current, direction);
    if (HICON icon = icon_of(d.current); icon != 0) {
        d.shown = d.current;
        d.icon = icon;
        d.misses = 0;
        PostMessage(dialog, WM_COMMAND, kRepaintIconCommand, 0);
        return;
    }
    if (++d.misses < kMostIconSteps) {
        PostMessage(dialog, WM_COMMAND, button, 0);
        return;
    }
    d.current = d.shown;
    d.misses = 0;
    MessageBeep(0);
}

void paint(HWND dialog, const ChangeIconDialog& d) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    const RECT place = icon_place(dialog);
    RECT met;
    if (d.icon != 0 && IntersectRect(&met, &place, &ps.rcPaint)) DrawIcon(dc, place.left, place.top, d.icon);
    EndPaint(dialog, &ps);
}

void repaint_icon_place(HWND dialog) {
    const RECT place = icon_place(dialog);
    InvalidateRect(dialog, &place, TRUE);
    UpdateWindow(dialog);
}

} // namespace

BOOL CALLBACK CHANGEICONBOX(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    auto& dialogs = state().change_icon_dialogs;
    if (message == WM_INITDIALOG) {
        open(dialog, lparam);
        return TRUE;
    }
    const auto found = dialogs.find(dialog);
    if (found == dialogs.end()) return FALSE;
    ChangeIconDialog& d = found->second;
    switch (message) {
    case WM_ACTIVATE:
        if (wparam != WA_INACTIVE) tell_desktop_the_topic(d);
        return FALSE;
    case WM_PAINT: paint(dialog, d); return TRUE;
    case WM_COMMAND:
        switch (wparam) {
        case kNextButton:
        case kPreviousButton: step(dialog, d, wparam); return TRUE;
        case kRepaintIconCommand: repaint_icon_place(dialog); return TRUE;
        case kRepeatHelpTopicCommand: tell_desktop_the_topic(d); return TRUE;
        case IDOK: EndDialog(dialog, d.current); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
        }
    case WM_NCDESTROY: dialogs.erase(found); return FALSE;
    default: return FALSE;
    }
}

int WINAPI CHANGEICON(HWND owner, WORD kind, WORD current_id) {
    const HINSTANCE instance = state().instance;
    auto procedure = reinterpret_cast<DLGPROC>(MakeProcInstance(GetProcAddress(instance, "CHANGEICONBOX"), instance));
    if (procedure == nullptr) return -1;
    const int chosen = DialogBoxParam(instance, MAKEINTRESOURCE(kChangeIconDialog), owner, procedure,
                                      MAKELONG(kind, current_id));
    FreeProcInstance(reinterpret_cast<FARPROC>(procedure));
    return chosen;
}

} // namespace ordano::resources
