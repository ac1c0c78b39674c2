// How the platform's free calls find a machine-wide service of the window
// layer that the task context has no slot for: the service registers a
// system class of its own and keeps its address in the class's extra bytes.
#pragma once

#include "winsys/base/context/task_context.h"
#include "winsys/user/window_class.h"
#include "winsys/user/window_constants.h"
#include "winsys/user/window_system.h"

#include <cstring>
#include <string_view>

namespace winsys::user {

template <typename Service>
Service* anchored_service(const WindowClass* wc) {
    if (wc == nullptr || wc->extra.size() < sizeof(Service*)) return nullptr;
    Service* service = nullptr;
    std::memcpy(&service, wc->extra.data(), sizeof service);
    return service;
}

// Registers (or takes over) the class and points it at `service` (null detaches).
template <typename Service>
void anchor_service(WindowSystem& windows, const char* class_name, WNDPROC procedure, UINT style,
                    Service* service) {
    WindowClass* wc = windows.classes().find(std::string_view(class_name));
    if (wc == nullptr && service != nullptr) {
        WNDCLASS definition{};
        definition.style = style | CS_GLOBALCLASS;
        definition.lpfnWndProc = procedure;
        definition.cbClsExtra = static_cast<int>(sizeof(Service*));
        definition.lpszClassName = class_name;
        wc = windows.classes().register_class(definition);
    }
    if (wc != nullptr && wc->extra.size() >= sizeof service) std::memcpy(wc->extra.data(), &service, sizeof service);
}

// The service of the calling task's machine; null when none is anchored.
template <typename Service>
Service* current_anchored_service(const char* class_name) {
    kernel::TaskContext* context = kernel::try_current_context();
    if (context == nullptr || context->user == nullptr) return nullptr;
    return anchored_service<Service>(context->user->classes().find(std::string_view(class_name)));
}

} // namespace winsys::user
