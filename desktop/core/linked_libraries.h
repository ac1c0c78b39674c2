// The libraries the desktop calls: KESTFIL and KESTCONF by ordinal, KESTHOOK
// by name, and the ten entry points of the platform-function library.
#pragma once

#include "shared/object_reference.h"
#include "winsys/windows.h"

namespace ordano::filing {
struct ObjectList;
}

namespace ordano::desktop {

struct FilingCalls {
    BOOL(WINAPI* init)() = nullptr;
    void(WINAPI* exit)() = nullptr;
    WORD(WINAPI* get_error)() = nullptr;
    BOOL(WINAPI* get_local_path)(LONG, LPSTR) = nullptr;
    BOOL(WINAPI* get_contents_name)(ObjectReference*) = nullptr;
    BOOL(WINAPI* check_object_name)(LPCSTR, INT) = nullptr;
    filing::ObjectList*(WINAPI* create_object_list)(ObjectReference*, TypeKey*, char, WORD, char, LPCSTR, char,
                                                   INT) = nullptr;
    BOOL(WINAPI* get_next_object)(filing::ObjectList*, ObjectReference*, ObjectReference*) = nullptr;
    BOOL(WINAPI* delete_object_list)(filing::ObjectList*) = nullptr;
    BOOL(WINAPI* open_div)(ObjectReference*) = nullptr;
    BOOL(WINAPI* close_div)(ObjectReference*, INT) = nullptr;
    BOOL(WINAPI* close_doc)(ObjectReference*) = nullptr;
    BOOL(WINAPI* cleanup_waste)(INT) = nullptr;
    BOOL(WINAPI* change_user_name)(ObjectReference*, LPCSTR, INT) = nullptr;
    BOOL(WINAPI* move_copy)(ObjectReference*, ObjectReference*, WORD, INT, LPCSTR) = nullptr;
    BOOL(WINAPI* destroy_object)(ObjectReference*) = nullptr;
    BOOL(WINAPI* create_keyword_list)(LONG) = nullptr;
    BOOL(WINAPI* read_keyword_string)(LPCSTR, LPCSTR, LPSTR, INT) = nullptr;
    BOOL(WINAPI* read_keyword_long)(LPCSTR, LONG, LPLONG) = nullptr;
    BOOL(WINAPI* read_header)(ObjectReference*) = nullptr;
    BOOL(WINAPI* forget_keyword_list)() = nullptr;
};

struct ConfigCalls {
    WORD(WINAPI* get_error)() = nullptr;
    BOOL(WINAPI* initialise)(LPCSTR) = nullptr;
    BOOL(WINAPI* write_ini)() = nullptr;
    BOOL(WINAPI* gn_get_info)(LPINT, LPINT, LPINT, LPINT, LPINT, LPSTR, LPINT, LPINT) = nullptr;
    BOOL(WINAPI* gn_set_info)(const INT*, const INT*, const INT*, const INT*, const INT*, LPCSTR) = nullptr;
    BOOL(WINAPI* gn_get_user_info)(LPSTR, LPSTR) = nullptr;
    BOOL(WINAPI* gn_set_user_info)(LPCSTR) = nullptr;
    BOOL(WINAPI* ar_open)() = nullptr;
    BOOL(WINAPI* ar_close)() = nullptr;
    BOOL(WINAPI* ar_first)() = nullptr;
    BOOL(WINAPI* ar_next)() = nullptr;
    BOOL(WINAPI* ar_get)(LPSTR, LPSTR, LPINT) = nullptr;
    BOOL(WINAPI* ar_entry_from_seq)(INT) = nullptr;
    BOOL(WINAPI* sv_open)() = nullptr;
    BOOL(WINAPI* sv_close)() = nullptr;
    BOOL(WINAPI* sv_first)() = nullptr;
    BOOL(WINAPI* sv_next)() = nullptr;
    BOOL(WINAPI* sv_get)(LPSTR, LPSTR, LPSTR, LPINT, LPINT, LPINT, LPSTR) = nullptr;
    BOOL(WINAPI* tl_open)() = nullptr;
    BOOL(WINAPI* tl_close)() = nullptr;
    BOOL(WINAPI* tl_first)() = nullptr;
    BOOL(WINAPI* tl_next)() = nullptr;
    BOOL(WINAPI* tl_get)(LPSTR, LPSTR, LPSTR, LPSTR) = nullptr;
    BOOL(WINAPI* tl_get_run_entry)() = nullptr;
    BOOL(WINAPI* dv_entry_from_type)(const TypeKey*) = nullptr;
    BOOL(WINAPI* dv_get)(TypeKey*, LPSTR, LPINT) = nullptr;
};

struct HookCalls {
    WORD(WINAPI* init_hooks)(HWND) = nullptr;
    WORD(WINAPI* exit_hooks)() = nullptr;
    WORD(WINAPI* set_filter)(WORD, HWND) = nullptr;
    WORD(WINAPI* is_playback_filter_set)() = nullptr;
};

// The ten entry points of the platform-function library, in slot order.
struct PlatformEntries {
    FARPROC fill_event_buffer = nullptr;
    FARPROC is_playback_filter_set = nullptr;
    FARPROC set_filter = nullptr;
    FARPROC execute_program = nullptr;
    FARPROC is_queue_empty = nullptr;
    FARPROC select_session = nullptr;
    FARPROC set_session = nullptr;
    FARPROC set_input_hook = nullptr;
    FARPROC release_input_hook = nullptr;
    FARPROC get_app_type = nullptr;
};

// The linked libraries' instances and their calls; a library below 32 is missing.
struct LinkedLibraries {
    HINSTANCE filing = 0;
    HINSTANCE configuration = 0;
    HINSTANCE hooks = 0;
    FilingCalls cf;
    ConfigCalls sf;
    HookCalls ui;
};

// Loads KESTFIL, KESTCONF and KESTHOOK as the loader does for a program that
// links them; false when one is missing or lacks an export.
bool load_linked_libraries(LinkedLibraries& links);
void free_linked_libraries(LinkedLibraries& links);

// Fetches the ten entry points by ordinal; false when one is missing.
bool bind_platform_entries(HINSTANCE platform, PlatformEntries& entries);

} // namespace ordano::desktop
