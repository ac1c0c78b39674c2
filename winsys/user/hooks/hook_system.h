// The machine's hook chains. Keyboard hooks see every key event in the task
// that receives it, before it becomes a message; a journal playback hook,
// while installed, is the machine's only input: the window layer asks it
// for the next event (HC_GETNEXT, the record and the wait), plays the event
// into the system input queue and moves it on (HC_SKIP). Each procedure
// runs with the module that installed it entered. One per window system;
// it plugs into the layer's hooks for its lifetime.
#pragma once

#include "winsys/user/hooks/hook_api.h"
#include "winsys/user/window_system.h"

#include <optional>
#include <vector>

namespace winsys::user::hooks {

struct HookEntry {
    HHOOK handle = 0;
    int kind = 0;
    HOOKPROC procedure = nullptr;
    HINSTANCE module = 0;
    HTASK task = 0; // 0: every task
};

// What a played journal record becomes (nothing for a pause record, message 0).
std::optional<InputEvent> input_for_record(const EVENTMSG& record);

class HookSystem {
  public:
    explicit HookSystem(WindowSystem& windows);
    ~HookSystem();
    HookSystem(const HookSystem&) = delete;
    HookSystem& operator=(const HookSystem&) = delete;

    HHOOK set(int kind, HOOKPROC procedure, HINSTANCE module, HTASK task);
    bool unhook(HHOOK hook);
    LRESULT call_next(HHOOK hook, int code, WPARAM wparam, LPARAM lparam);
    bool playing() const;

  private:
    // Calls the first hook of `kind` after position `from` that applies to the calling task.
    LRESULT call_chain(int kind, std::size_t from, int code, WPARAM wparam, LPARAM lparam);
    bool keyboard(WPARAM vk, LPARAM data);
    std::uint32_t playback_step();
    void update_playback_place();

    WindowSystem& windows_;
    std::vector<HookEntry> chain_; // newest first
    HHOOK next_handle_ = 0x00010001;
};

// The hooks of the calling task's machine; null when none are set up.
HookSystem* current_hook_system();

} // namespace winsys::user::hooks
