// The hook library's one state, shared by every task its hooks and its
// subclass procedure run in: the notification window, the tracked windows
// and the key playback.
#pragma once

#include <cstddef>
#include <vector>

#include "hooks/application_entries.h"
#include "hooks/playback_clock.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/windows.h"

namespace ordano::hooks {

struct PlaybackState {
    HGLOBAL buffer = 0;     // the shared block of kBufferEvents events
    std::size_t events = 0; // filled
    HWND target = 0;
    bool activate_pending = false;
    HHOOK hook = 0; // while the playback runs
    PlaybackClock clock;
};

// A window the library subclassed and the procedure it had then, kept until
// the window goes: a procedure placed over APPHOOK may later put it back
// after the window's entries are gone, and it must still reach the program.
struct SubclassedWindow {
    HWND window = 0;
    WNDPROC original = nullptr;
};

struct KesthookState final : winsys::modules::ModuleState {
    HWND notify = 0;
    HHOOK keyboard = 0;
    ApplicationEntries entries;
    std::vector<SubclassedWindow> subclassed;
    PlaybackState playback;
};

inline KesthookState& kesthook_state() { return winsys::modules::this_module_state<KesthookState>(); }

// Under the Windows libraries for OS/2 the tracking and the keyboard hook are off.
inline bool os2_mode() { return (GetWinFlags() & WF_OS2) != 0; }

// The notifications, to the notification window when there is one.
LRESULT notify_send(const KesthookState& s, UINT message, WPARAM wparam, LPARAM lparam);
void notify_post(const KesthookState& s, UINT message, WPARAM wparam, LPARAM lparam);

// Gives every tracked window its procedure back and forgets the entries; stops a playback.
void release_everything(KesthookState& s);
// Stops the playback: the hook goes and 1040 is posted.
void stop_playback(KesthookState& s);
void free_playback_buffer(PlaybackState& p);

} // namespace ordano::hooks
