// The one state of a loaded ORDOS2 (or KIOS2, the installer's copy): its
// sessions, its key playback and its input hook.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hooks/playback_clock.h"
#include "outside/ordos2/session_table.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/windows.h"

namespace ordano::outside::ordos2 {

struct Playback {
    std::vector<EVENTMSG> events; // filled, not yet played
    bool filled = false;
    WORD session = 0; // 0: into the window active at the start
    HWND target = 0;
    bool activate_pending = false;
    HHOOK hook = 0; // while the playback runs
    hooks::PlaybackClock clock;
    // The hook library, held while the playback runs, to tell the desktop of its end.
    HINSTANCE hook_library = 0;
    WORD(WINAPI* ready)() = nullptr;
};

struct Ordos2State final : winsys::modules::ModuleState {
    std::string module_name; // "ORDOS2" or "KIOS2"
    SessionTable sessions;
    Playback playback;
    // The input hook, and what it calls of the hook library while it is in place.
    HHOOK keyboard = 0;
    int input_hook_users = 0; // the desktop and the search program each set it
    HINSTANCE hook_library = 0;
    WORD(WINAPI* toggle_help)() = nullptr;
    WORD(WINAPI* select_window)(WORD previous) = nullptr;
    // This module name's own hook procedures (one code serves two names).
    HOOKPROC playback_procedure = nullptr;
    HOOKPROC keyboard_procedure = nullptr;
    LPFNNOTIFYCALLBACK end_notice = nullptr;
    // The task whose end notice tells ORDOS2 of its sessions' ends, once registered.
    std::optional<HTASK> notice_owner;
};

inline Ordos2State& ordos2_state() { return winsys::modules::this_module_state<Ordos2State>(); }

// Sessions seen to have ended join the queue.
void look_for_ended_sessions(Ordos2State& s);
// The window of a running session: the active one when it is the
// session's, else its first visible top-level window; 0 when it has none.
HWND session_window(Session& session);

// The key playback (key_playback.cpp).
// Fills the playback from key records: 0, -1 (no key event), 472, 307.
INT fill_playback(Ordos2State& s, WORD session, HWND target, const BYTE* records, WORD length, WORD delay_seconds,
                  WORD slow);
void start_playback(Ordos2State& s);
void stop_playback(Ordos2State& s);

// The hook library (KESTHOOK.DLL) beside this library's own file, as the
// desktop has it loaded; 0 when it cannot be had.
HINSTANCE load_hook_library(const Ordos2State& s);

// The input hook (input_hook.cpp).
void release_input_hook(Ordos2State& s);

} // namespace ordano::outside::ordos2
