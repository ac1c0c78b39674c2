// The platform-function set: one list of ordinals offered by the DOS variant
// ORDDOS ("orddos.dll") and by the OS/2 variant ORDOS2 ("ordos2.dll", or
// KIOS2 for the installer), bound by ordinal by the desktop, the filing
// library, the search program and the installer.
#pragma once

#include "winsys/win16_types.h"

namespace ordano::platform {

enum class PlatformOrdinal : WORD {
    get_boot_drive = 1,
    fill_event_buffer = 2,
    is_playback_filter_set = 3,
    set_filter = 4,
    execute_program = 5,
    is_queue_empty = 6,
    select_session = 7,
    set_session = 8,
    set_input_hook = 17,
    release_input_hook = 18,
    copy = 19,
    delete_file = 20,
    rename = 21,
    remove_directory = 22,
    get_app_type = 23,
};

using Os2GetBootDrive = WORD(WINAPI*)();
// (session, key bytes, key records, initial delay, slow flag, ".CMD" flag): 0 keys ready, -1 none, else a message id.
using Os2FillEventBuffer = INT(WINAPI*)(WORD, WORD, LPBYTE, WORD, WORD, WORD);
using Os2IsPlaybackFilterSet = WORD(WINAPI*)();
using Os2SetFilter = WORD(WINAPI*)(WORD start);
// (program, parameters, minimized, key records, key bytes, program type,
// playback mode, speed, out session, out second id, flag): 0 or a message id.
using Os2ExecuteProgram = WORD(WINAPI*)(LPCSTR, LPCSTR, WORD, LPBYTE, WORD, WORD, WORD, WORD, LPWORD, LPWORD, WORD);
using Os2IsQueueEmpty = WORD(WINAPI*)(LPWORD session);
using Os2SelectSession = WORD(WINAPI*)(WORD session);
using Os2SetSession = WORD(WINAPI*)(WORD session);
using Os2SetInputHook = WORD(WINAPI*)();
using Os2ReleaseInputHook = WORD(WINAPI*)();
using Os2Copy = WORD(WINAPI*)(LPCSTR source, LPCSTR destination, WORD kind);
using Os2Delete = WORD(WINAPI*)(LPCSTR path);
using Os2Rename = WORD(WINAPI*)(LPCSTR old_path, LPCSTR new_path);
using Os2RmDir = WORD(WINAPI*)(LPCSTR path);
// (program, application type character in/out, program type out): 0 or a message id.
using Os2GetAppType = WORD(WINAPI*)(LPCSTR, LPSTR, LPWORD);

} // namespace ordano::platform
