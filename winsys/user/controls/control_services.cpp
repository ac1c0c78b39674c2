/*
 * Registers the six built-in control classes and ties them to one shared ControlServices object.
 * Registration writes the object's address into the extra bytes of each class record, and the
 * lookups read it back from there, starting from the current task's window system or from a
 * control's window. The destructor clears those addresses, so the window system must outlive the
 * object.
 */
#include "winsys/user/controls/control_services.h"

#include "winsys/base/context/task_context.h"
#include "winsys/user/controls/control_procedures.h"
#include "winsys/user/window_constants.h"

#include <cstring>

namespace winsys::user::controls {

namespace {

struct ClassSpec {
    const char* name;
    WNDPROC procedure;
    UINT style;
    bool text_cursor; // the I-beam, else the arrow
};

constexpr ClassSpec kClasses[] = {
    {"button", button_procedure, CS_DBLCLKS | CS_PARENTDC, false},
    {"static", static_procedure, CS_PARENTDC, false},
    {"edit", edit_procedure, CS_DBLCLKS, true},
    {"listbox", listbox_procedure, CS_DBLCLKS, false},
    {"combobox", combobox_procedure, CS_DBLCLKS, false},
    {"scrollbar", scrollbar_procedure, CS_DBLCLKS, false},
};

// Copied bytewise, since the extra bytes need not be aligned for a pointer. A class with too few
// of them gives null.
ControlServices* read_pointer(const WindowClass* wc) {
    if (wc == nullptr || wc->extra.size() < sizeof(ControlServices*)) return nullptr;
    ControlServices* services = nullptr;
    std::memcpy(&services, wc->extra.data(), sizeof services);
    return services;
}

void write_pointer(WindowClass* wc, ControlServices* services) {
    if (wc != nullptr && wc->extra.size() >= sizeof services) std::memcpy(wc->extra.data(), &services, sizeof services);
}

} // namespace

ControlServices::~ControlServices() {
    for (const ClassSpec& entry : kClasses) {
        WindowClass* wc = windows_.classes().find(std::string_view(entry.name));
        // A later registration may have pointed the records at its own object; those are left
        // alone.
        if (read_pointer(wc) == this) write_pointer(wc, nullptr);
    }
}

std::unique_ptr<ControlServices> register_control_classes(WindowSystem& windows, const ControlCursors& cursors) {
    auto services = std::make_unique<ControlServices>(windows);
    for (const ClassSpec& entry : kClasses) {
        WNDCLASS wc{};
        wc.style = entry.style | CS_GLOBALCLASS;
        wc.lpfnWndProc = entry.procedure;
        // Reserves the room that write_pointer needs; without it the address would silently not be
        // stored.
        wc.cbClsExtra = static_cast<int>(sizeof(ControlServices*));
        wc.hCursor = entry.text_cursor ? cursors.ibeam : cursors.arrow;
        wc.lpszClassName = entry.name;
        WindowClass* record = windows.classes().register_class(wc);
        // When registration is refused, a class already there under that name is used and pointed
        // at the new object.
        if (record == nullptr) record = windows.classes().find(std::string_view(entry.name));
        write_pointer(record, services.get());
    }
    return services;
}

ControlServices* current_control_services() {
    auto* context = kernel::try_current_context();
    if (context == nullptr || context->user == nullptr) return nullptr;
    // Any of the six classes would do, as they all receive the same address.
    return read_pointer(context->user->classes().find(std::string_view("edit")));
}

// Meant for windows of the classes registered above, because the first extra bytes of the window's
// class are taken to be the address. Null without a task context, a window system or such a
// window.
ControlServices* control_services_of(HWND hwnd) {
    auto* context = kernel::try_current_context();
    if (context == nullptr || context->user == nullptr) return nullptr;
    const Window* w = context->user->tree().find(hwnd);
    return w == nullptr ? nullptr : read_pointer(w->window_class);
}

} // namespace winsys::user::controls
