// Binding a library's exports to typed calls, by name or by ordinal.
#pragma once

#include "winsys/windows.h"

namespace ordano::desktop {

template <typename Function>
bool bind(HINSTANCE library, LPCSTR name, Function& into) {
    into = reinterpret_cast<Function>(GetProcAddress(library, name));
    return into != nullptr;
}

template <typename Function>
bool bind(HINSTANCE library, WORD ordinal, Function& into) {
    return bind(library, MAKEINTRESOURCE(ordinal), into);
}

} // namespace ordano::desktop
