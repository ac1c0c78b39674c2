// ORDOS2's exports: the platform-function set (platform/platform_functions.h
// gives the ordinals), and the two hook procedures the platform calls.
#pragma once

#include "outside/ordos2/ordos2_state.h"
#include "winsys/windows.h"

namespace ordano::outside::ordos2 {

WORD WINAPI OS2GETBOOTDRIVE();
INT WINAPI OS2FILLEVENTBUFFER(WORD session, WORD length, LPBYTE records, WORD delay_seconds, WORD slow, WORD command_file);
WORD WINAPI OS2ISPLAYBACKFILTERSET();
WORD WINAPI OS2SETFILTER(WORD start);
WORD WINAPI OS2EXECUTEPROGRAM(LPCSTR program, LPCSTR parameters, WORD minimized, LPBYTE keys, WORD key_bytes,
                              WORD program_type, WORD slow, WORD delay_seconds, LPWORD session, LPWORD second,
                              WORD into_session);
WORD WINAPI OS2ISQUEUEEMPTY(LPWORD session);
WORD WINAPI OS2SELECTSESSION(WORD session);
WORD WINAPI OS2SETSESSION(WORD session);
WORD WINAPI OS2SETINPUTHOOK();
WORD WINAPI OS2RELEASEINPUTHOOK();
WORD WINAPI OS2COPY(LPCSTR source, LPCSTR destination, WORD kind);
WORD WINAPI OS2DELETE(LPCSTR path);
WORD WINAPI OS2RENAME(LPCSTR old_path, LPCSTR new_path);
WORD WINAPI OS2RMDIR(LPCSTR path);
WORD WINAPI OS2GETAPPTYPE(LPCSTR program, LPSTR application_type, LPWORD program_type);

// Entered: the keyboard hook's part, and one turn of the journal playback.
LRESULT CALLBACK KEYHOOK(int code, WPARAM wparam, LPARAM lparam);
struct PlaybackTurn {
    HWND activate = 0; // done by the hook outside the library, in the asking task's module
    LRESULT result = 0;
    bool pass_on = false;
    // At the end: the desktop is to hear of it, through the hook library held so far.
    HINSTANCE hook_library = 0;
    WORD(WINAPI* ready)() = nullptr;
};
PlaybackTurn playback_turn(int code, LPARAM lparam, HWND active);
LRESULT pass_playback_on(int code, WPARAM wparam, LPARAM lparam);
// Outside the library: 1040 through the hook library's KESTHOOKPLAYBACKREADY.
void tell_playback_ended(const PlaybackTurn& turn);

// Entered: a task ended (NFY_EXITTASK); its sessions are queued.
BOOL CALLBACK task_end_notice(WORD id, DWORD data);

void ordos2_exit(HINSTANCE instance);

} // namespace ordano::outside::ordos2
