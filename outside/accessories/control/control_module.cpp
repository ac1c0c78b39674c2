/*
 * Runs a one-window program that shows the icon spacing and lets the user change it. A menu
 * command opens a modal dialog, whose procedure checks the typed text and leaves the number in the
 * module state. The caller then hands that number to SystemParametersInfo, and the resulting
 * WM_WININICHANGE makes the window repaint with the metric read afresh. The window and dialog
 * procedures share the module state, which control_main fills before messages need it.
 */
#include "outside/accessories/control/control_module.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "outside/accessories/single_window/single_window.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/windows.h"

namespace ordano::outside::control {

// Declared outside the unnamed namespace, which would give them internal linkage and cut them off
// from their definitions.
extern const unsigned char control_resources[];
extern const std::size_t control_resources_size;

namespace {

constexpr char kClassName[] = "ControlPanel";
constexpr char kMenuName[] = "ControlMenu";
constexpr char kDesktopDialog[] = "DesktopDialog";
// The command and control numbers, like the menu and dialog names above, must agree with the
// program's resources.
constexpr UINT kDesktopCommand = 100;
constexpr UINT kExitCommand = 101;
constexpr int kSpacingEdit = 200;

struct ControlState final : winsys::modules::ModuleState {
    HINSTANCE instance = 0;
    HWND frame = 0;
    int chosen_spacing = 0; // what the Desktop dialog's OK took
};

ControlState& state() { return winsys::modules::this_module_state<ControlState>(); }

void select_field(HWND edit) {
    SetFocus(edit);
    // Selects from position 0 to 32767, which covers the whole field, so the next key typed
    // replaces it.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
}

BOOL CALLBACK desktop_dialog_procedure(HWND dlg, UINT message, WPARAM wparam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        const HWND edit = GetDlgItem(dlg, kSpacingEdit);
        // Eight characters and the closing zero fit easily in the 16-byte buffer used on OK.
        SendMessage(edit, EM_LIMITTEXT, 8, 0);
        SetDlgItemInt(dlg, kSpacingEdit, static_cast<UINT>(GetSystemMetrics(SM_CXICONSPACING)), FALSE);
        select_field(edit);
        return FALSE; // the focus is set
    }
    case WM_COMMAND:
        if (wparam == IDOK) {
            std::array<char, 16> text{};
            GetDlgItemText(dlg, kSpacingEdit, text.data(), static_cast<int>(text.size()));
            const auto spacing = icon_spacing_from_text(text.data());
            if (!spacing) {
                // The field keeps what was typed, selected for the next try.
                MessageBeep(0);
                select_field(GetDlgItem(dlg, kSpacingEdit));
                return TRUE;
            }
            // Stored before the dialog ends, because set_desktop reads it as soon as DialogBox
            // returns IDOK.
            state().chosen_spacing = *spacing;
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        if (wparam == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

void set_desktop(ControlState& s) {
    // Cancel and a dialog that could not be created both end here, with nothing changed.
    if (DialogBox(s.instance, kDesktopDialog, s.frame, desktop_dialog_procedure) != IDOK) return;
    // Every top-level window hears "Desktop", this one too.
    if (!SystemParametersInfo(SPI_ICONHORIZONTALSPACING, static_cast<UINT>(s.chosen_spacing), nullptr,
                              SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE))
        MessageBox(s.frame, "The icon spacing could not be written into WIN.INI.", "Control Panel",
                   MB_OK | MB_ICONEXCLAMATION);
}

void paint(HWND hwnd) {
    single_window::paint_text(hwnd, "Icon spacing: " + std::to_string(GetSystemMetrics(SM_CXICONSPACING)) + " pixels");
}

LRESULT CALLBACK control_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND:
        if (wparam == kDesktopCommand) set_desktop(state());
        if (wparam == kExitCommand) DestroyWindow(hwnd);
        return 0;
    // Repaints on a change to any section, without looking at which one was named.
    case WM_WININICHANGE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_PAINT: paint(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

int control_main(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    ControlState& s = state();
    s.instance = instance;
    s.frame = single_window::open_window(
        {kClassName, "Control Panel", kMenuName, control_procedure, 320, 120}, instance, previous, show);
    // Without a frame, the start counts as a success if an earlier instance exists, otherwise as a
    // failure with status 1.
    if (s.frame == 0) return previous != 0 ? 0 : 1;
    return single_window::run_until_closed(s.frame);
}

} // namespace

std::optional<int> icon_spacing_from_text(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // At most four characters keep the value at 9999 or less, so the sum cannot overflow. Leading
    // zeros count: "0075" gives 75, "00075" is refused.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // For " 75 " the blanks are gone by now, and the value goes 0, 7, 75.
        value = value * 10 + (c - '0');
    }
    // Both limits are allowed: 32 and 512 pass, 31 and 513 do not.
    if (value < kMinIconSpacing || value > kMaxIconSpacing) return std::nullopt;
    return value;
}

winsys::modules::ModuleDefinition control_definition() {
    winsys::modules::ModuleDefinition definition;
    definition.name = "CONTROL";
    definition.file_name = "CONTROL.EXE";
    definition.kind = winsys::modules::ModuleKind::program;
    definition.description = "Control Panel";
    definition.resources = {control_resources, control_resources_size};
    // The type made here must be the one state() asks for.
    definition.make_state = [] { return std::make_unique<ControlState>(); };
    definition.win_main = &control_main;
    return definition;
}

} // namespace ordano::outside::control
