// The calls the desktop's actions make beyond those of start-up: the command
// parser KESTPARS by ordinal, the opening and program calls of KESTFIL and
// KESTCONF by ordinal, and the tracking and playback calls of KESTHOOK.
#pragma once

#include "desktop/core/linked_libraries.h"
#include "platform/command_parser.h"

namespace ordano::desktop {

struct ActionLibraries {
    HINSTANCE parser = 0;
    platform::ParserExpand expand = nullptr;
    platform::ParserLastError parse_error = nullptr;

    BOOL(WINAPI* open_doc)(ObjectReference*, char, ObjectReference*) = nullptr;
    BOOL(WINAPI* find_header)(ObjectReference*, ObjectReference*) = nullptr;

    INT(WINAPI* check_switches)(LPCSTR, LPCSTR*) = nullptr;
    BOOL(WINAPI* program_from_command)(LPSTR, LPCSTR) = nullptr;
    BOOL(WINAPI* is_runnable_extension)(LPCSTR) = nullptr;
    BOOL(WINAPI* st_empty)(INT, LPVOID) = nullptr;
    BOOL(WINAPI* st_get)(LPVOID) = nullptr;
    BOOL(WINAPI* sv_entry_from_desc)(LPCSTR) = nullptr;
    BOOL(WINAPI* sv_get_entry)(LPSTR, LPSTR, LPSTR, LPINT, LPINT, LPINT, LPSTR) = nullptr;
    BOOL(WINAPI* tl_entry_from_desc)(LPCSTR) = nullptr;
    BOOL(WINAPI* sv_write_selected)(const TypeKey*, LPCSTR, LPCSTR, LPCSTR, LONG, LPCSTR, LPCSTR, BOOL) = nullptr;

    WORD(WINAPI* add_application_hook)(HWND, WORD, LPCSTR, WORD, WORD, WORD) = nullptr;
    WORD(WINAPI* remove_application_hook)(HWND, WORD, WORD) = nullptr;
    HWND(WINAPI* window_from_program)(LPCSTR) = nullptr;
    WORD(WINAPI* next_task_file)(LPWORD) = nullptr;
    INT(WINAPI* fill_event_buffer)(HWND, WORD, LPBYTE, WORD, WORD) = nullptr;
};

// Loads KESTPARS and binds every call from it and the linked libraries;
// false when one is missing.
bool load_action_libraries(const LinkedLibraries& links, ActionLibraries& calls);
void free_action_libraries(ActionLibraries& calls);

} // namespace ordano::desktop
