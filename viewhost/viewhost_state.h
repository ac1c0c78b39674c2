// The state of one running VIEWHOST: the functions of VIEW it calls by name.
#pragma once

#include "winsys/kernel/modules/module_definition.h"
#include "winsys/windows.h"

namespace ordano::viewhost {

using ViewFile = WORD(WINAPI*)(HWND owner, LPCSTR path, LPSTR text, WORD flags, const RECT* client,
                               LPCSTR title, WORD, WORD, WORD* window);
using ViewActive = WORD(WINAPI*)(HWND owner);
using ViewExit = WORD(WINAPI*)(HWND owner, WORD flags);

struct ViewhostState final : winsys::modules::ModuleState {
    HINSTANCE view = 0;
    ViewFile view_file = nullptr;
    ViewActive view_active = nullptr;
    ViewExit view_exit = nullptr;
    char text[2] = {}; // the search text handed to the viewer: empty
};

} // namespace ordano::viewhost
