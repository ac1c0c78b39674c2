#include "winsys/user/hooks/hook_system.h"

#include "winsys/base/context/task_context.h"
#include "winsys/kernel/modules/module_instance.h"
#include "winsys/kernel/modules/module_table.h"
#include "winsys/user/message_constants.h"

#include <algorithm>

namespace winsys::user::hooks {

namespace {

// A procedure of another module runs with that module's heap and instance current.
LRESULT call_in_module(const HookEntry& hook, int code, WPARAM wparam, LPARAM lparam) {
    // With no context, no module table, or a module without a heap, the procedure runs in whatever
    // instance is current.
    kernel::TaskContext* context = kernel::try_current_context();
    const modules::ModuleInstance* instance =
        context != nullptr && context->modules != nullptr && hook.module != 0 ? context->modules->find(hook.module)
                                                                              : nullptr;
    if (instance != nullptr && instance->heap != nullptr) {
        // The named object lives until the return value has been computed, so the procedure runs
        // inside it; a temporary would end before the call.
        modules::InstanceEntry entry(*instance);
        return hook.procedure(code, wparam, lparam);
    }
    return hook.procedure(code, wparam, lparam);
}

MouseButton button_of(UINT message) {
    if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) return MouseButton::right;
    if (message == WM_MBUTTONDOWN || message == WM_MBUTTONUP) return MouseButton::middle;
    return MouseButton::left;
}

} // namespace

std::optional<InputEvent> input_for_record(const EVENTMSG& record) {
    InputEvent e;
    switch (record.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        e.kind = record.message == WM_KEYDOWN || record.message == WM_SYSKEYDOWN ? InputKind::key_down : InputKind::key_up;
        // A paramL of 0x1E41 splits into virtual key 0x41 and scan code 0x1E.
        e.vk = LOBYTE(record.paramL);
        e.scan = HIBYTE(record.paramL);
        if (e.scan == 0) e.scan = scan_code_for(e.vk);
        return e;
    case WM_CHAR:
        e.kind = InputKind::character;
        e.vk = LOBYTE(record.paramL);
        return e;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        e.kind = record.message == WM_MOUSEMOVE ? InputKind::mouse_move
                 : (record.message == WM_LBUTTONDOWN || record.message == WM_RBUTTONDOWN ||
                    record.message == WM_MBUTTONDOWN)
                     ? InputKind::button_down
                     : InputKind::button_up;
        // Double clicks need no case here: convert_mouse finds them from the time and place of two
        // presses.
        e.button = button_of(record.message);
        e.pt = POINT{static_cast<INT>(record.paramL), static_cast<INT>(record.paramH)};
        return e;
    default: return std::nullopt; // pauses (message 0) and what no device makes
    }
}

HookSystem::HookSystem(WindowSystem& windows) : windows_(windows) {
    windows_.services().hook_chains = this;
    windows_.hooks().keyboard = [this](WPARAM vk, LPARAM data) { return keyboard(vk, data); };
}

HookSystem::~HookSystem() {
    windows_.hooks().keyboard = nullptr;
    windows_.hooks().playback = nullptr;
    if (windows_.services().hook_chains == this) windows_.services().hook_chains = nullptr;
}

HookSystem* current_hook_system() {
    WindowSystem* windows = try_current_window_system();
    return windows != nullptr ? windows->services().hook_chains : nullptr;
}

// Takes keyboard and journal playback hooks and answers 0 for other kinds or a null procedure. The
// new entry goes to the front, so it is called before the older ones. The handle counter moves on
// at each install and unhook never turns it back.
HHOOK HookSystem::set(int kind, HOOKPROC procedure, HINSTANCE module, HTASK task) {
    if (procedure == nullptr || (kind != WH_KEYBOARD && kind != WH_JOURNALPLAYBACK)) return 0;
    if (kind == WH_JOURNALPLAYBACK) task = 0; // a journal is the whole machine's
    const HHOOK handle = next_handle_++;
    chain_.insert(chain_.begin(), HookEntry{handle, kind, procedure, module, task});
    update_playback_place();
    return handle;
}

bool HookSystem::unhook(HHOOK hook) {
    auto it = std::find_if(chain_.begin(), chain_.end(), [&](const HookEntry& e) { return e.handle == hook; });
    if (it == chain_.end()) return false;
    chain_.erase(it);
    update_playback_place();
    return true;
}

bool HookSystem::playing() const {
    return std::any_of(chain_.begin(), chain_.end(), [](const HookEntry& e) { return e.kind == WH_JOURNALPLAYBACK; });
}

// Acts when the presence of a playback hook and of the callback differ, so a second playback hook
// leaves the callback in place, and it goes with the last one. Must run after each change to
// chain_.
void HookSystem::update_playback_place() {
    if (playing() == static_cast<bool>(windows_.hooks().playback)) return;
    if (playing()) windows_.hooks().playback = [this] { return playback_step(); };
    else windows_.hooks().playback = nullptr;
}

// Runs one procedure at most and returns its answer, or 0 when no entry fits. An entry with a task
// fits when that task is the caller. The entry is copied because inserting or erasing in chain_
// during the call can move the elements.
LRESULT HookSystem::call_chain(int kind, std::size_t from, int code, WPARAM wparam, LPARAM lparam) {
    const HTASK me = windows_.calling_task();
    for (std::size_t i = from; i < chain_.size(); ++i) {
        const HookEntry& e = chain_[i];
        if (e.kind != kind || (e.task != 0 && e.task != me)) continue;
        const HookEntry copy = e; // the procedure may unhook itself
        return call_in_module(copy, code, wparam, lparam);
    }
    return 0;
}

// For a hook at position 0 the search starts at 1. A hook that has already unhooked itself has no
// position left, so it gets 0 and the older hooks are not run.
LRESULT HookSystem::call_next(HHOOK hook, int code, WPARAM wparam, LPARAM lparam) {
    auto it = std::find_if(chain_.begin(), chain_.end(), [&](const HookEntry& e) { return e.handle == hook; });
    if (it == chain_.end()) return 0;
    const int kind = it->kind;
    return call_chain(kind, static_cast<std::size_t>(it - chain_.begin()) + 1, code, wparam, lparam);
}

// A nonzero answer makes convert_key drop the key.
bool HookSystem::keyboard(WPARAM vk, LPARAM data) { return call_chain(WH_KEYBOARD, 0, HC_ACTION, vk, data) != 0; }

// One ask: the wait the hook wants, or the event played (or a pause passed
// over) and the journal moved on.
std::uint32_t HookSystem::playback_step() {
    EVENTMSG record{};
    const LRESULT wait = call_chain(WH_JOURNALPLAYBACK, 0, HC_GETNEXT, 0, reinterpret_cast<LPARAM>(&record));
    if (!playing()) return 0;
    if (wait > 0) return static_cast<std::uint32_t>(wait);
    if (std::optional<InputEvent> event = input_for_record(record))
        windows_.input().play_input(*event);
    call_chain(WH_JOURNALPLAYBACK, 0, HC_SKIP, 0, 0);
    return 0;
}

} // namespace winsys::user::hooks
