// Key playback into a session: the key records turned into journal events
// by the hook library's rules, and played by a journal playback hook of our
// own on the same clock. At its end the desktop hears 1040 through the hook
// library, as a program outside the system tells it.
#include <utility>

#include "hooks/event_buffer.h"
#include "outside/ordos2/ordos2_exports.h"

namespace ordano::outside::ordos2 {

namespace {

constexpr INT kOutOfMemory = 307;
constexpr INT kNoSuchSession = 327;

} // namespace

INT fill_playback(Ordos2State& s, WORD session, HWND target, const BYTE* records, WORD length, WORD delay_seconds,
                  WORD slow) {
    auto built = hooks::build_events(std::span<const BYTE>(records, records != nullptr ? length : 0));
    if (!built) return static_cast<INT>(built.error());
    Playback& p = s.playback;
    p = Playback{};
    try {
        p.events = std::move(*built);
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    p.filled = true;
    p.session = session;
    p.target = target;
    p.clock = hooks::PlaybackClock(slow != 0 ? hooks::kSlowInterval : hooks::kInterval,
                                   delay_seconds != 0 ? DWORD{delay_seconds} * 1000 : hooks::kDefaultInitialDelay);
    return 0;
}

void start_playback(Ordos2State& s) {
    Playback& p = s.playback;
    if (!p.filled) return;
    if (p.hook == 0) p.hook = SetWindowsHookEx(WH_JOURNALPLAYBACK, s.playback_procedure, 0, 0);
    if (p.hook == 0) return;
    p.activate_pending = true;
    if (p.hook_library == 0 && (p.hook_library = load_hook_library(s)) != 0)
        p.ready = reinterpret_cast<decltype(p.ready)>(GetProcAddress(p.hook_library, "KESTHOOKPLAYBACKREADY"));
}

namespace {

// The playback goes; what it held of the hook library is handed over.
Playback end_playback(Ordos2State& s) {
    if (s.playback.hook != 0) UnhookWindowsHookEx(s.playback.hook);
    return std::exchange(s.playback, Playback{});
}

} // namespace

void stop_playback(Ordos2State& s) {
    const Playback ended = end_playback(s);
    if (ended.hook_library != 0) FreeLibrary(ended.hook_library);
}

INT WINAPI OS2FILLEVENTBUFFER(WORD session, WORD length, LPBYTE records, WORD delay_seconds, WORD slow, WORD) {
    Ordos2State& s = ordos2_state();
    // A playback that runs (the keys the session was started with) is left to finish.
    if (s.playback.hook != 0) return hooks::kNoKeyEvents;
    HWND target = 0;
    if (session != 0) {
        look_for_ended_sessions(s);
        Session* running = s.sessions.find(session);
        if (running == nullptr) return kNoSuchSession;
        target = session_window(*running);
    }
    return fill_playback(s, session, target, records, length, delay_seconds, slow);
}

WORD WINAPI OS2ISPLAYBACKFILTERSET() { return ordos2_state().playback.hook != 0 ? 1 : 0; }

WORD WINAPI OS2SETFILTER(WORD start) {
    Ordos2State& s = ordos2_state();
    if (start != 0) start_playback(s);
    else stop_playback(s);
    return 0;
}

PlaybackTurn playback_turn(int code, LPARAM lparam, HWND active) {
    Ordos2State& s = ordos2_state();
    Playback& p = s.playback;
    PlaybackTurn turn;
    if (code != HC_GETNEXT && code != HC_SKIP) {
        turn.pass_on = true;
        return turn;
    }
    if (p.session != 0 && !IsWindow(p.target)) {
        // The session's window, once it has one.
        if (Session* session = s.sessions.find(p.session)) p.target = session_window(*session);
    }
    if (p.activate_pending) {
        p.activate_pending = false;
        if (IsWindow(p.target) && p.target != active) turn.activate = p.target;
    }
    const DWORD now = GetTickCount();
    p.clock.sample(now, turn.activate != 0 ? turn.activate : active);
    if (code == HC_GETNEXT) {
        EVENTMSG out{};
        turn.result = static_cast<LRESULT>(p.clock.next(p.events, now, out));
        if (lparam != 0) *reinterpret_cast<EVENTMSG*>(lparam) = out;
    } else {
        p.clock.skip(p.events, now);
    }
    if (p.clock.finished(p.events)) {
        const Playback ended = end_playback(s);
        turn.result = 0;
        turn.hook_library = ended.hook_library;
        turn.ready = ended.ready;
    }
    return turn;
}

LRESULT pass_playback_on(int code, WPARAM wparam, LPARAM lparam) {
    return CallNextHookEx(ordos2_state().playback.hook, code, wparam, lparam);
}

void tell_playback_ended(const PlaybackTurn& turn) {
    if (turn.ready != nullptr) turn.ready();
    if (turn.hook_library != 0) FreeLibrary(turn.hook_library);
}

} // namespace ordano::outside::ordos2
