// Dialog templates with a neutral procedure, and KESTLANG's change-icon
// dialog as its callers run it.
#include <string>

#include "outside/accessories/resview/resview_views.h"

namespace ordano::outside::resview {

namespace {

// The export is looked up by this number, not by name, and ChangeIcon has to match its parameters
// because the cast checks nothing.
constexpr WORD kChangeIconOrdinal = 3;
using ChangeIcon = int (*)(HWND, WORD, WORD);

// The low four bits of a button's style hold its kind as one number, so it is compared whole and
// not tested bit by bit.
DWORD button_kind(HWND control) { return static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)) & 0x0F; }

bool is_button(HWND control) {
    // A longer class name is cut to 15 characters, which still cannot equal "button".
    char name[16] = {};
    GetClassName(control, name, sizeof name);
    return lstrcmpi(name, "button") == 0;
}

bool starts_group(HWND control) { return (GetWindowLong(control, GWL_STYLE) & WS_GROUP) != 0; }

// A radio button that does not check itself: check it and clear the
// others of its group (from the control with WS_GROUP to the next).
void check_radio(HWND dialog, HWND chosen) {
    HWND first = chosen;
    // `first` runs one step ahead until a group start is met: with G (WS_GROUP), A, B and B
    // chosen, it goes B, A, G and stays at G.
    for (HWND c = chosen; c != 0 && !starts_group(c); c = GetWindow(c, GW_HWNDPREV)) first = GetWindow(c, GW_HWNDPREV);
    // No control back to the top had WS_GROUP, so the group begins with the dialog's first child.
    if (first == 0) first = GetWindow(dialog, GW_CHILD);
    for (HWND c = first; c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
        // `first` normally carries WS_GROUP itself and must not end the walk; the next control
        // that has it belongs to another group.
        if (c != first && starts_group(c)) break;
        if (is_button(c) && (button_kind(c) == BS_RADIOBUTTON || button_kind(c) == BS_AUTORADIOBUTTON))
            SendMessage(c, BM_SETCHECK, c == chosen ? 1 : 0, 0);
    }
}

// Check boxes and radio buttons work; any push button ends the dialog with
// its id, as do Enter and Esc.
BOOL CALLBACK neutral_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message != WM_COMMAND || HIWORD(lparam) != BN_CLICKED) return FALSE;
    HWND control = GetDlgItem(dialog, static_cast<int>(wparam));
    // Enter and Esc send IDOK and IDCANCEL even when the template has no such button, so these two
    // ids still close the dialog.
    if (control == 0 || !is_button(control)) {
        if (wparam == IDOK || wparam == IDCANCEL) EndDialog(dialog, static_cast<int>(wparam));
        return TRUE;
    }
    switch (button_kind(control)) {
    case BS_CHECKBOX: CheckDlgButton(dialog, static_cast<int>(wparam), IsDlgButtonChecked(dialog, static_cast<int>(wparam)) ? 0 : 1); break;
    case BS_3STATE:
        // Steps through the three states in turn: 0, 1, 2 and back to 0.
        CheckDlgButton(dialog, static_cast<int>(wparam), (IsDlgButtonChecked(dialog, static_cast<int>(wparam)) + 1) % 3);
        break;
    case BS_RADIOBUTTON: check_radio(dialog, control); break;
    // The auto kinds have already changed their own state by the time the click is reported, and a
    // second change here would undo or skip it.
    case BS_AUTOCHECKBOX:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON:
    case BS_GROUPBOX: break;
    default: EndDialog(dialog, static_cast<int>(wparam)); break;
    }
    return TRUE;
}

// May return 0; the callers then go on without an owner and skip DestroyWindow.
HWND make_owner(ResviewState& s, int show_command) {
    HWND owner = CreateWindow(kClassName, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 360, 240, 0, 0,
                              s.instance, nullptr);
    if (owner != 0) {
        ShowWindow(owner, show_command);
        UpdateWindow(owner);
    }
    return owner;
}

} // namespace

int show_dialog(ResviewState& s, int show_command) {
    // Looked up first so that a missing template is reported apart from one that exists but cannot
    // be made, which DialogBoxParam reports as -1.
    if (FindResource(s.module, s.request.key.as_resource(), RT_DIALOG) == 0) {
        tell(0, "No dialog " + s.request.key.text + ".");
        return 1;
    }
    HWND owner = make_owner(s, show_command);
    const int ended = DialogBoxParam(s.module, s.request.key.as_resource(), owner, neutral_procedure, 0);
    // Told while the owner still exists, since the message is given that window. For a dialog that
    // ran, `ended` is the id neutral_procedure passed to EndDialog.
    tell(owner, ended == -1 ? "Dialog " + s.request.key.text + " cannot be made." : "Button " + std::to_string(ended) + ".");
    if (owner != 0) DestroyWindow(owner);
    return ended == -1 ? 1 : 0;
}

int show_change_icon(ResviewState& s, int show_command) {
    auto change_icon = reinterpret_cast<ChangeIcon>(GetProcAddress(s.module, MAKEINTRESOURCE(kChangeIconOrdinal)));
    if (change_icon == nullptr) {
        tell(0, "No CHANGEICON in KESTLANG.DLL.");
        return 1;
    }
    HWND owner = make_owner(s, show_command);
    // A key without a number passes 0. The value returned is only reported; the exit code is 0
    // whatever was chosen.
    const int chosen = change_icon(owner, s.request.icon_kind, s.request.key.number.value_or(0));
    tell(owner, "Chosen icon: " + std::to_string(chosen) + ".");
    if (owner != 0) DestroyWindow(owner);
    return 0;
}

} // namespace ordano::outside::resview
