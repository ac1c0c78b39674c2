// VIEW's exports, by name: open a viewer for an owner window, ask whether it
// is still open, close it. The window and dialog procedures are exported too,
// so they run in the library.
#pragma once

#include "winsys/windows.h"

namespace ordano::outside::view {

WORD WINAPI TVLVIEWFILE(HWND owner, LPCSTR path, LPSTR text, WORD flags, const RECT* client,
                        LPCSTR title, WORD reserved1, WORD reserved2, WORD* window);
WORD WINAPI TVLVIEWACTIVE(HWND owner);
WORD WINAPI TVLVIEWEXIT(HWND owner, WORD flags);

LRESULT CALLBACK VIEWERWNDPROC(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
BOOL CALLBACK VIEWFINDDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// VIEWHOST's message loop knows nothing of the modeless Find dialog: this
// hook of its task hands the dialog keys (Enter, Escape, Tab) to the dialog.
LRESULT CALLBACK VIEWFINDKEYHOOK(int code, WPARAM wparam, LPARAM lparam);

inline constexpr char kViewerProcedureName[] = "VIEWERWNDPROC";
inline constexpr char kFindProcedureName[] = "VIEWFINDDLGPROC";
inline constexpr char kFindKeyHookName[] = "VIEWFINDKEYHOOK";
inline constexpr char kViewerClass[] = "OrdViewer";

} // namespace ordano::outside::view
