/*
 * Builds a dialog window from a decoded template, leaves it hidden, and shows it in a separate
 * step. The template functions turn a handle, an address or a resource name into a DialogTemplate,
 * or nullopt. build_dialog picks the font first, since the dialog units come from it, then sizes
 * the frame around the client area, creates the window, attaches its DialogState, adds the
 * controls and sends WM_INITDIALOG. The control chosen for the focus waits in the state's
 * saved_focus until show_dialog reads it, so build_dialog has to run first.
 */
#include "winsys/user/dialogs/dialog_creation.h"

#include "winsys/user/dialogs/dialog_focus.h"

#include "winsys/gdi/gdi_api.h"
#include "winsys/base/context/task_context.h"
#include "winsys/base/faults/fault_injector.h"
#include "winsys/kernel/memory/memory_api.h"
#include "winsys/kernel/modules/module_api.h"
#include "winsys/kernel/modules/module_table.h"
#include "winsys/user/dialogs/dialog_focus.h"
#include "winsys/user/dialogs/dialog_manager.h"
#include "winsys/user/menus/menu_api.h"
#include "winsys/user/nonclient_geometry.h"
#include "winsys/user/user_api.h"

#include <algorithm>
#include <string>

namespace winsys::user::dialogs {

namespace {

// A font of 0 stands for the system font: no WM_SETFONT is sent for it. Only a font that font_for
// created is marked as owned.
struct DialogFont {
    HFONT font = 0;
    bool owned = false;
    BaseUnits units;
};

// Selects the font into a screen DC to read its average width and height. Without a DC or usable
// metrics the units keep their default values.
BaseUnits measure(HFONT font) {
    BaseUnits units;
    HDC dc = GetDC(0);
    if (dc == 0) return units;
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm{};
    if (GetTextMetrics(dc, &tm) && tm.tmAveCharWidth > 0 && tm.tmHeight > 0) units = {tm.tmAveCharWidth, tm.tmHeight};
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    return units;
}

DialogFont font_for(const resources::DialogTemplate& dialog) {
    // A template font needs the style bit, a size and a face name; if one is lacking, the system
    // font's units serve. A base of 0x00100008 gives units 8 wide and 16 high.
    if ((dialog.style & DS_SETFONT) == 0 || dialog.font_size == 0 || dialog.font_face.empty()) {
        const DWORD base = GetDialogBaseUnits();
        return DialogFont{0, false, BaseUnits{LOWORD(base), HIWORD(base)}};
    }
    // The platform's dialog fonts are bold.
    HFONT font = CreateFont(font_height_for_points(dialog.font_size), 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0,
                            0, VARIABLE_PITCH | FF_SWISS, dialog.font_face.c_str());
    if (font == 0) {
        const DWORD base = GetDialogBaseUnits();
        return DialogFont{0, false, BaseUnits{LOWORD(base), HIWORD(base)}};
    }
    return DialogFont{font, true, measure(font)};
}

std::string text_of(const resources::ResourceName& name) {
    return name.is_id() ? "#" + std::to_string(name.id()) : name.name();
}

// The window rectangle (screen) of a dialog whose client area the template
// gives in dialog units, relative to the owner's client area.
RECT place(const resources::DialogTemplate& dialog, BaseUnits units, HWND owner, bool has_menu) {
    const RECT client = map_dialog_rect(
        RECT{dialog.x, dialog.y, static_cast<INT>(dialog.x + dialog.cx), static_cast<INT>(dialog.y + dialog.cy)},
        units);
    WindowSystem& ws = current_window_system();
    // The frame is added outwards from the client area: with an origin of 0, a client left of 20
    // and a left inset of 4 put the window's left at 16.
    const FrameInsets in = frame_insets(FrameShape{dialog.style, has_menu}, ws.settings().metrics);
    POINT origin{0, 0};
    // A child dialog keeps coordinates relative to its parent, and DS_ABSALIGN means the template
    // already gives screen coordinates.
    if (owner != 0 && (dialog.style & DS_ABSALIGN) == 0 && (dialog.style & WS_CHILD) == 0) ClientToScreen(owner, &origin);
    RECT r{static_cast<INT>(origin.x + client.left - in.left), static_cast<INT>(origin.y + client.top - in.top),
           static_cast<INT>(origin.x + client.right + in.right),
           static_cast<INT>(origin.y + client.bottom + in.bottom)};
    if ((dialog.style & WS_CHILD) != 0) return r;
    // Keep a top-level dialog on the screen where it fits.
    const RECT screen = ws.settings().screen;
    // On a screen from 0 to 640, a dialog from 600 to 800 gets dx = -160 and lands at 440 to 640.
    // The left and top shift comes second, so a dialog larger than the screen keeps its top left
    // corner in view.
    const int dx = std::min(0, screen.right - r.right);
    const int dy = std::min(0, screen.bottom - r.bottom);
    r = RECT{static_cast<INT>(r.left + dx), static_cast<INT>(r.top + dy), static_cast<INT>(r.right + dx),
             static_cast<INT>(r.bottom + dy)};
    const int ex = std::max(0, screen.left - r.left);
    const int ey = std::max(0, screen.top - r.top);
    return RECT{static_cast<INT>(r.left + ex), static_cast<INT>(r.top + ey), static_cast<INT>(r.right + ex),
                static_cast<INT>(r.bottom + ey)};
}

// Lets the fault injector make dialog creation fail; without a context or an injector nothing is
// refused.
bool creation_refused() {
    auto* context = kernel::try_current_context();
    return context != nullptr && context->faults != nullptr && context->faults->check(FaultOp::allocation).has_value();
}

bool create_controls(HWND dlg, const resources::DialogTemplate& dialog, const DialogFont& font, HINSTANCE instance) {
    for (const resources::DialogControl& c : dialog.controls) {
        const RECT r = map_dialog_rect(RECT{c.x, c.y, static_cast<INT>(c.x + c.cx), static_cast<INT>(c.y + c.cy)},
                                       font.units);
        const std::string text = text_of(c.text);
        HWND control = CreateWindowEx(0, c.class_name.c_str(), text.c_str(), c.style | WS_CHILD, r.left, r.top,
                                      r.right - r.left, r.bottom - r.top, dlg, static_cast<HMENU>(c.id), instance,
                                      nullptr);
        // Creating a control runs window procedures, which may destroy the dialog itself. On
        // false, build_dialog destroys what is left, including the controls already made.
        if (control == 0 || !IsWindow(dlg)) return false;
        // New children go on top; the template's order is the tab order.
        SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
        if (font.font != 0) SendMessage(control, WM_SETFONT, static_cast<WPARAM>(font.font), FALSE);
    }
    return true;
}

// The frame the window system gives the dialog may differ from the one
// reckoned before it was made: put the client area where the template says.
void fit_client(HWND dlg, const RECT& wanted_client) {
    RECT window;
    GetWindowRect(dlg, &window);
    RECT client;
    GetClientRect(dlg, &client);
    POINT origin{0, 0};
    ClientToScreen(dlg, &origin);
    // The real insets come from the window as created: a window 200 wide whose client starts 4 in
    // and is 192 wide has 200 - 4 - 192 = 4 on the right.
    const int left = origin.x - window.left;
    const int top = origin.y - window.top;
    const int right = (window.right - window.left) - left - client.right;
    const int bottom = (window.bottom - window.top) - top - client.bottom;
    if (origin.x == wanted_client.left && origin.y == wanted_client.top && client.right == width(wanted_client) &&
        client.bottom == height(wanted_client))
        return;
    SetWindowPos(dlg, 0, wanted_client.left - left, wanted_client.top - top, width(wanted_client) + left + right,
                 height(wanted_client) + top + bottom, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// Asks each child in template order and takes the first that reports itself as the default push
// button; 0 means there is none.
WORD template_default_id(HWND dlg) {
    for (HWND c = GetWindow(dlg, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT))
        if ((SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0) return static_cast<WORD>(GetDlgCtrlID(c));
    return 0;
}

} // namespace

HWND build_dialog(const resources::DialogTemplate& dialog, const DialogRequest& request) {
    DialogManager* manager = current_dialog_manager();
    // Refusal is tested before the font and menu are made, so there is nothing to release here.
    if (manager == nullptr || creation_refused()) return 0;
    DialogFont font = font_for(dialog);
    HMENU menu = 0;
    if (dialog.menu.has_value() && (dialog.style & WS_CHILD) == 0) {
        const std::string name = dialog.menu->is_id() ? std::string() : dialog.menu->name();
        menu = LoadMenu(request.instance, dialog.menu->is_id() ? MAKEINTRESOURCE(dialog.menu->id()) : name.c_str());
    }
    HWND owner = request.owner;
    if (owner != 0 && (dialog.style & WS_CHILD) == 0) {
        // A dialog is owned by a top-level window.
        while (GetWindowLong(owner, GWL_STYLE) & WS_CHILD) owner = GetParent(owner);
    }
    // The place is reckoned from the window the caller named, even when the loop above chose its
    // top-level ancestor as the real owner.
    const RECT r = place(dialog, font.units, request.owner != 0 ? request.owner : owner, menu != 0);
    const char* class_name = dialog.class_name.empty() ? kDialogClassName : dialog.class_name.c_str();
    // WS_VISIBLE is held back so that the dialog stays hidden until its controls exist and
    // WM_INITDIALOG has run.
    HWND dlg = CreateWindowEx(0, class_name, dialog.caption.c_str(), dialog.style & ~WS_VISIBLE, r.left, r.top,
                              r.right - r.left, r.bottom - r.top, owner, menu, request.instance, nullptr);
    if (dlg == 0) {
        // The font has not been handed to a DialogState yet, so it must be deleted here.
        if (font.owned) DeleteObject(font.font);
        return 0;
    }
    // From here the state owns the font, which is why the later failure paths don't delete it.
    // Messages sent while CreateWindowEx ran came before this state existed.
    manager->attach(dlg, DialogState{request.procedure, font.font, font.owned, font.units});
    // fit_client works in screen coordinates, while a child's rectangle is relative to its parent,
    // so children are left out. Taking the insets off r gives back the client area that place
    // started from.
    if ((dialog.style & WS_CHILD) == 0) {
        const FrameInsets in = frame_insets(FrameShape{dialog.style, menu != 0}, current_window_system().settings().metrics);
        fit_client(dlg, RECT{static_cast<INT>(r.left + in.left), static_cast<INT>(r.top + in.top),
                             static_cast<INT>(r.right - in.right), static_cast<INT>(r.bottom - in.bottom)});
    }
    if (font.font != 0) SendMessage(dlg, WM_SETFONT, static_cast<WPARAM>(font.font), FALSE);
    if (!IsWindow(dlg) || !create_controls(dlg, dialog, font, request.instance)) {
        if (IsWindow(dlg)) DestroyWindow(dlg);
        return 0;
    }
    // This has to follow create_controls, because it questions the finished buttons. The state is
    // looked up again since messages to the controls may have ended the dialog.
    if (DialogState* s = manager->state(dlg)) s->default_id = template_default_id(dlg);

    HWND first = GetNextDlgTabItem(dlg, 0, FALSE);
    const LRESULT set_focus = SendMessage(dlg, WM_INITDIALOG, static_cast<WPARAM>(first), request.param);
    // The procedure may have destroyed the dialog during WM_INITDIALOG, so the state is fetched
    // only afterwards.
    DialogState* s = manager->state(dlg);
    if (!IsWindow(dlg) || s == nullptr) return 0;
    if (set_focus != 0) {
        // The procedure may have disabled that control meanwhile: focus never rests on a disabled one.
        if (first != 0 && !IsWindowEnabled(first)) first = GetNextDlgTabItem(dlg, 0, FALSE);
        s->saved_focus = first;
    } else {
        // The procedure answered FALSE, so its own choice of focus is kept, but only if it lies
        // inside this dialog. Otherwise 0 is stored and show_dialog leaves the focus alone.
        const HWND focus = GetFocus();
        s->saved_focus = focus != 0 && IsChild(dlg, focus) ? focus : 0;
    }
    return dlg;
}

void show_dialog(HWND dlg) {
    ShowWindow(dlg, SW_SHOWNORMAL);
    // Showing the window sends messages that may destroy it, so the state is read after
    // ShowWindow, not before.
    DialogState* s = dialog_state(dlg);
    if (s == nullptr || !IsWindow(dlg)) return;
    // The first focus is the dialog manager's own: an edit gets it with its text selected.
    if (GetActiveWindow() == dlg && s->saved_focus != 0 && IsWindow(s->saved_focus) && GetFocus() != s->saved_focus)
        focus_control(dlg, s->saved_focus);
    UpdateWindow(dlg);
}

std::optional<resources::DialogTemplate> template_in_memory(HGLOBAL memory) {
    auto* context = kernel::try_current_context();
    if (context == nullptr || memory == 0) return std::nullopt;
    // Loaded resource handles are tried before global memory. Once a handle is found there, a
    // failed decode ends in nullopt and GlobalLock is not tried.
    if (context->modules != nullptr) {
        if (const auto* loaded =
                context->modules->resource_handles().find(memory, modules::ResourceHandleKind::loaded)) {
            auto decoded = resources::decode_dialog(loaded->data);
            if (decoded) return std::move(*decoded);
            return std::nullopt;
        }
    }
    const void* bytes = GlobalLock(memory);
    if (bytes == nullptr) return std::nullopt;
    // The block is decoded while locked, and the span ends at the block's size, which bounds what
    // the decoder is given.
    auto decoded = resources::decode_dialog(
        std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(bytes), GlobalSize(memory)));
    GlobalUnlock(memory);
    if (decoded) return std::move(*decoded);
    return std::nullopt;
}

std::optional<resources::DialogTemplate> template_at(const void* address) {
    if (address == nullptr) return std::nullopt;
    // An address that yields handle 0 ends as nullopt in template_in_memory.
    return template_in_memory(GlobalHandle(address));
}

std::optional<resources::DialogTemplate> template_of(HINSTANCE instance, LPCSTR name) {
    auto* context = kernel::try_current_context();
    if (context == nullptr || context->modules == nullptr) return std::nullopt;
    return modules::dialog_template(*context->modules, instance, name);
}

} // namespace winsys::user::dialogs
