// The dialog manager's share of the machine: the dialog class and the
// state of every dialog window. One object per window system; the dialog
// class record carries a pointer back to it, which is how the platform's
// calls and DefDlgProc find it (also for dialogs of a program's own class).
#pragma once

#include "winsys/user/dialogs/dialog_api.h"
#include "winsys/user/dialogs/dialog_units.h"
#include "winsys/user/window_system.h"

#include <map>
#include <memory>

namespace winsys::user::dialogs {

// The class of dialogs whose template names none.
inline constexpr char kDialogClassName[] = "#32770";

struct DialogState {
    DLGPROC procedure = nullptr;
    HFONT font = 0;          // the template's font; 0 for the system font
    bool owns_font = false;
    BaseUnits units;
    WORD default_id = 0;     // DM_SETDEFID, or the template's default push button
    HWND saved_focus = 0;    // the control that had the focus when the dialog lost activation
    bool ended = false;      // EndDialog was called
    int result = 0;
};

class DialogManager {
  public:
    explicit DialogManager(WindowSystem& windows) : windows_(windows) {}
    // Detaches from the class record: dialogs that outlive this object get
    // DefWindowProc's handling.
    ~DialogManager();
    DialogManager(const DialogManager&) = delete;
    DialogManager& operator=(const DialogManager&) = delete;

    WindowSystem& windows() { return windows_; }
    DialogState* state(HWND dialog);
    DialogState& attach(HWND dialog, DialogState state);
    // Frees what the dialog owned (its font) and forgets it.
    void detach(HWND dialog);

  private:
    WindowSystem& windows_;
    std::map<HWND, DialogState> states_;
};

// Registers the dialog class as a system class. The machine keeps the
// result for as long as its windows may get messages.
[[nodiscard]] std::unique_ptr<DialogManager> register_dialog_class(WindowSystem& windows);

// The manager of the calling task's machine; null before registration.
DialogManager* current_dialog_manager();
// The state of a dialog window of the calling task's machine, or null.
DialogState* dialog_state(HWND dialog);

} // namespace winsys::user::dialogs
