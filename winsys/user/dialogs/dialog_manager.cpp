/*
 * Keeps a DialogState for each attached dialog window and lets code without a manager reference
 * find it. register_dialog_class stores the manager's address in the dialog class's extra bytes,
 * and current_dialog_manager reads it back through the task's window system. Registration must
 * therefore come first, and the destructor clears the pointer.
 */
#include "winsys/user/dialogs/dialog_manager.h"

#include "winsys/gdi/gdi_api.h"
#include "winsys/base/context/task_context.h"
#include "winsys/user/window_constants.h"

#include <cstring>

namespace winsys::user::dialogs {

namespace {

// The bytes are copied with memcpy, as the extra area need not be aligned for a pointer. A missing
// class or too small an area gives null.
DialogManager* read_pointer(const WindowClass* wc) {
    if (wc == nullptr || wc->extra.size() < sizeof(DialogManager*)) return nullptr;
    DialogManager* manager = nullptr;
    std::memcpy(&manager, wc->extra.data(), sizeof manager);
    return manager;
}

void write_pointer(WindowClass* wc, DialogManager* manager) {
    if (wc != nullptr && wc->extra.size() >= sizeof manager) std::memcpy(wc->extra.data(), &manager, sizeof manager);
}

} // namespace

DialogManager::~DialogManager() {
    WindowClass* wc = windows_.classes().find(std::string_view(kDialogClassName));
    // The pointer is cleared only if it still names this object, so a manager registered later
    // keeps its place.
    if (read_pointer(wc) == this) write_pointer(wc, nullptr);
    for (auto& [hwnd, state] : states_)
        if (state.owns_font && state.font != 0) DeleteObject(state.font);
}

// The pointer stays valid while other dialogs come and go, but not past detach of this one.
DialogState* DialogManager::state(HWND dialog) {
    auto it = states_.find(dialog);
    return it == states_.end() ? nullptr : &it->second;
}

DialogState& DialogManager::attach(HWND dialog, DialogState state) {
    return states_.insert_or_assign(dialog, state).first->second;
}

void DialogManager::detach(HWND dialog) {
    auto it = states_.find(dialog);
    if (it == states_.end()) return;
    if (it->second.owns_font && it->second.font != 0) DeleteObject(it->second.font);
    states_.erase(it);
}

std::unique_ptr<DialogManager> register_dialog_class(WindowSystem& windows) {
    auto manager = std::make_unique<DialogManager>(windows);
    WNDCLASS wc{};
    // Double clicks reach dialog procedures (icon places painted by the dialog).
    wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
    wc.lpfnWndProc = DefDlgProc;
    wc.cbClsExtra = static_cast<int>(sizeof(DialogManager*));
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kDialogClassName;
    WindowClass* record = windows.classes().register_class(wc);
    // If registration yields no record, an existing class of that name is used and its pointer
    // replaced.
    if (record == nullptr) record = windows.classes().find(std::string_view(kDialogClassName));
    write_pointer(record, manager.get());
    return manager;
}

DialogManager* current_dialog_manager() {
    auto* context = kernel::try_current_context();
    if (context == nullptr || context->user == nullptr) return nullptr;
    return read_pointer(context->user->classes().find(std::string_view(kDialogClassName)));
}

DialogState* dialog_state(HWND dialog) {
    DialogManager* manager = current_dialog_manager();
    return manager == nullptr ? nullptr : manager->state(dialog);
}

} // namespace winsys::user::dialogs
