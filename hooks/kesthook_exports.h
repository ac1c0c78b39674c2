// The hook library's exports, all by name (the desktop links them so).
#pragma once

#include "winsys/windows.h"

namespace ordano::hooks {

WORD WINAPI UIINITHOOKS(HWND notify);
WORD WINAPI UIEXITHOOKS();
WORD WINAPI UIADDAPPLICATIONHOOK(HWND window, WORD item, LPCSTR program, WORD flags, WORD reuse, WORD application_type);
WORD WINAPI UIREMOVEAPPLICATIONHOOK(HWND window, WORD remove, WORD released);
HWND WINAPI UIGETWINDOWFROMPROGRAM(LPCSTR program);
WORD WINAPI UIGETNEXTTASKFILE(LPWORD cursor);
INT WINAPI UIFILLEVENTBUFFER(HWND target, WORD length, LPBYTE records, WORD delay_seconds, WORD slow);
WORD WINAPI UISETFILTER(WORD start, HWND target);
WORD WINAPI UIISPLAYBACKFILTERSET();
LRESULT CALLBACK KEYHOOK(int code, WPARAM wparam, LPARAM lparam);
// Runs in the tracked window's task; enters the library only for its own part.
LRESULT CALLBACK APPHOOK(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// Runs in whichever task asks; enters the library only for its own part.
LRESULT CALLBACK PLAYBACK(int code, WPARAM wparam, LPARAM lparam);
WORD WINAPI KESTHOOKPLAYBACKREADY();
WORD WINAPI KESTHOOKSELECTSESSION(WORD session);
WORD WINAPI KESTHOOKTOGGLEHELP();
WORD WINAPI KESTHOOKSELECTWINDOW(WORD previous);

// The library's exit routine: nothing of it may stay in other programs' windows.
void kesthook_exit(HINSTANCE instance);

} // namespace ordano::hooks
