// Key playback: the buffer the desktop fills, and PLAYBACK, the journal
// playback hook that plays it into the target window.
#include <cstring>

#include "hooks/event_buffer.h"
#include "hooks/kesthook_exports.h"
#include "hooks/kesthook_state.h"
#include "shared/hook_messages.h"

namespace ordano::hooks {

namespace {

constexpr INT kOutOfMemory = 307;

// What the hook asks of the library, inside its instance. The activation it
// asks for is done by PLAYBACK outside it, in the asking task's own module.
struct PlaybackTurn {
    HWND activate = 0;
    LRESULT result = 0;
    bool pass_on = false;
};

std::span<const EVENTMSG> locked_events(const PlaybackState& p) {
    if (p.buffer == 0) return {};
    const auto* events = static_cast<const EVENTMSG*>(GlobalLock(p.buffer));
    return events != nullptr ? std::span<const EVENTMSG>(events, p.events) : std::span<const EVENTMSG>{};
}

PlaybackTurn playback_turn(int code, LPARAM lparam, HWND active) {
    KesthookState& s = kesthook_state();
    PlaybackState& p = s.playback;
    PlaybackTurn turn;
    if (code != HC_GETNEXT && code != HC_SKIP) {
        turn.pass_on = true;
        return turn;
    }
    if (p.activate_pending) {
        p.activate_pending = false;
        if (IsWindow(p.target) && p.target != active) turn.activate = p.target;
    }
    const DWORD now = GetTickCount();
    const std::span<const EVENTMSG> events = locked_events(p);
    p.clock.sample(now, turn.activate != 0 ? turn.activate : active);
    if (code == HC_GETNEXT) {
        EVENTMSG out{};
        turn.result = static_cast<LRESULT>(p.clock.next(events, now, out));
        if (lparam != 0) *reinterpret_cast<EVENTMSG*>(lparam) = out;
    } else {
        p.clock.skip(events, now);
    }
    const bool finished = p.clock.finished(events);
    if (p.buffer != 0) GlobalUnlock(p.buffer);
    if (finished) {
        // The end of the buffer: the hook goes, and every trace of this playback.
        free_playback_buffer(p);
        stop_playback(s);
        p = PlaybackState{};
        turn.result = 0;
    }
    return turn;
}

// Passed on, inside the library for its hook handle.
LRESULT pass_on(int code, WPARAM wparam, LPARAM lparam) {
    return CallNextHookEx(kesthook_state().playback.hook, code, wparam, lparam);
}

} // namespace

void free_playback_buffer(PlaybackState& p) {
    if (p.buffer != 0) GlobalFree(p.buffer);
    p.buffer = 0;
    p.events = 0;
}

void stop_playback(KesthookState& s) {
    if (s.playback.hook != 0) UnhookWindowsHookEx(s.playback.hook);
    s.playback.hook = 0;
    notify_post(s, kMsgPlaybackEnded, 0, 0);
}

INT WINAPI UIFILLEVENTBUFFER(HWND target, WORD length, LPBYTE records, WORD delay_seconds, WORD slow) {
    KesthookState& s = kesthook_state();
    PlaybackState& p = s.playback;
    free_playback_buffer(p);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, kBufferEvents * sizeof(EVENTMSG));
    if (block == 0) return kOutOfMemory;
    auto built = build_events(std::span<const BYTE>(records, records != nullptr ? length : 0));
    if (!built) {
        GlobalFree(block);
        return static_cast<INT>(built.error());
    }
    auto* events = static_cast<EVENTMSG*>(GlobalLock(block));
    if (events == nullptr) {
        GlobalFree(block);
        return kOutOfMemory;
    }
    std::memcpy(events, built->data(), built->size() * sizeof(EVENTMSG));
    GlobalUnlock(block);
    p.buffer = block;
    p.events = built->size();
    p.clock = PlaybackClock(slow != 0 ? kSlowInterval : kInterval,
                            delay_seconds != 0 ? DWORD{delay_seconds} * 1000 : kDefaultInitialDelay);
    if (target != 0) p.target = target;
    return 0;
}

WORD WINAPI UISETFILTER(WORD start, HWND target) {
    KesthookState& s = kesthook_state();
    PlaybackState& p = s.playback;
    if (start == 0) {
        stop_playback(s);
        return 1;
    }
    if (p.hook == 0) p.hook = SetWindowsHookEx(WH_JOURNALPLAYBACK, &PLAYBACK, 0, 0);
    if (target != 0) p.target = target;
    p.activate_pending = true;
    return 1;
}

WORD WINAPI UIISPLAYBACKFILTERSET() { return kesthook_state().playback.hook != 0 ? 1 : 0; }

LRESULT CALLBACK PLAYBACK(int code, WPARAM wparam, LPARAM lparam) {
    const PlaybackTurn turn =
        winsys::modules::ExportThunk<"KESTHOOK", &playback_turn>::call(code, lparam, GetActiveWindow());
    if (turn.pass_on) return winsys::modules::ExportThunk<"KESTHOOK", &pass_on>::call(code, wparam, lparam);
    if (turn.activate != 0) {
        SetActiveWindow(turn.activate);
        if (IsIconic(turn.activate)) ShowWindow(turn.activate, SW_RESTORE);
    }
    return turn.result;
}

} // namespace ordano::hooks
