// The machine's window system: the classes, the window tree and what is done
// to windows (creating, placing, showing, destroying, DefWindowProc), timers,
// and the host's turn of the machine. It holds the subjects that keep their
// own state: the task queues and sending (MessageQueues), input and capture
// (InputRouter), activation and focus (Activation), and painting (Painting).
// One per machine, reached by the platform's calls through the task context.
//
// Everything here runs with the scheduler's run token held (by a task or by
// the host between runs), so no lock guards it; procedures are called with
// no internal state borrowed across the call, and every window is looked up
// again by handle after one returns.
#pragma once

#include "winsys/base/clock/machine_clock.h"
#include "winsys/kernel/tasks/scheduler.h"
#include "winsys/user/activation.h"
#include "winsys/user/input_router.h"
#include "winsys/user/message_queues.h"
#include "winsys/user/nonclient_geometry.h"
#include "winsys/user/painting.h"
#include "winsys/user/timer_table.h"
#include "winsys/user/window_class.h"
#include "winsys/user/window_tree.h"

#include <vector>
#include <functional>
#include <memory>
#include <optional>

namespace winsys::user {

struct UserSettings {
    RECT screen{0, 0, 1024, 768};
    FrameMetrics metrics;
    UINT double_click_time = 500; // ms
    int double_click_width = 4;   // SM_CXDOUBLECLK
    int double_click_height = 4;  // SM_CYDOUBLECLK
    std::size_t queue_capacity = 1024; // posted messages per task
    HCURSOR arrow_cursor = 0;     // the system arrow, for the non-client area
};

// Where the rest of the window layer plugs in: the frame painter and mover,
// the menus, the desktop's painter, the hook chains and the journal playback.
// Each may be empty.
struct UserHooks {
    // WM_NCLBUTTONDOWN and friends reaching DefWindowProc: true when handled
    // (moving, sizing, the caption buttons, the scroll bar).
    std::function<bool(HWND, UINT message, WPARAM hit, LPARAM screen_point)> nonclient_mouse;
    // WM_NCPAINT reaching DefWindowProc: draw the frame.
    std::function<void(HWND)> paint_frame;
    // The icon of a minimized window whose class has one needs drawing.
    std::function<void(HWND)> paint_icon;
    // WM_SYSCOMMAND SC_KEYMENU / SC_MOUSEMENU: open the menu bar.
    std::function<void(HWND, WPARAM command, LPARAM)> menu_command;
    // WM_SYSCOMMAND SC_MOVE / SC_SIZE reaching DefWindowProc (lParam the
    // screen point the mouse pressed): track the mouse.
    std::function<void(HWND, WPARAM command, LPARAM)> move_or_size;
    // What a window left uncovered on the desktop itself (screen coordinates).
    std::function<void(const RECT&)> paint_desktop;
    // Every key event, in the task that receives it, before it becomes a
    // message (code 0, wParam = virtual key, lParam = key data with bit 31
    // set on release): true swallows it.
    std::function<bool(WPARAM vk, LPARAM data)> keyboard;
    // WM_NCPAINT reaching DefWindowProc, after the frame: draw the menu bar.
    std::function<void(HWND)> paint_menu_bar;
    // WM_SYSKEYDOWN / WM_SYSKEYUP reaching DefWindowProc (Alt alone and F10
    // open the menu bar): true when handled.
    std::function<bool(HWND, UINT message, WPARAM vk, LPARAM data)> system_key;
    // A window is being released after WM_NCDESTROY, with the menu it still holds.
    std::function<void(HWND, HMENU)> window_released;
    // Journal playback. While set, hardware input is ignored; a task that
    // finds the system input queue empty calls it, and it plays the next due
    // event through play_input(). It returns the milliseconds until it wants
    // to be asked again (0: at once).
    std::function<std::uint32_t()> playback;
    // The program module an instance runs (empty for a library or the host):
    // a class it registers belongs to that program.
    std::function<std::string(HINSTANCE)> program_module;
    // When `task` runs the last running copy of a program, that program's
    // module; empty otherwise. Its classes go with it.
    std::function<std::string(HTASK)> last_copy_ending;
};

struct CreateRequest {
    LPCSTR class_name = nullptr;
    LPCSTR title = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    HWND parent = 0;
    HMENU menu = 0; // a child's id
    HINSTANCE instance = 0;
    void* param = nullptr;
};

namespace menus {
class MenuSystem;
}
namespace msgbox {
class MessageBoxes;
}
namespace hooks {
class HookSystem;
}

// The machine's services of the window layer, found by the platform's free
// calls (TrackPopupMenu, MessageBox, SetWindowsHook, ...). Each service fills
// its slot while it lives.
struct UserServices {
    menus::MenuSystem* menus = nullptr;
    msgbox::MessageBoxes* message_boxes = nullptr;
    hooks::HookSystem* hook_chains = nullptr;
};

// Something outside the tasks that feeds them on the host's turns (a DOS
// box's terminal): taken at each host turn, and the machine is idle only
// when every source has settled.
class HostSource {
  public:
    virtual ~HostSource() = default;
    virtual void take_host_input() = 0;
    virtual bool settled() const = 0;
};

class WindowSystem {
  public:
    WindowSystem(kernel::Scheduler& scheduler, MachineClock& clock, UserSettings settings = {});
    ~WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    MessageQueues& messages() { return messages_; }
    const MessageQueues& messages() const { return messages_; }
    InputRouter& input() { return input_; }
    const InputRouter& input() const { return input_; }
    Activation& activation() { return activation_; }
    const Activation& activation() const { return activation_; }
    Painting& painting() { return painting_; }
    const Painting& painting() const { return painting_; }

    UserHooks& hooks() { return hooks_; }
    UserServices& services() { return services_; }
    const UserHooks& hooks() const { return hooks_; }
    const UserSettings& settings() const { return settings_; }
    UserSettings& settings() { return settings_; }
    ClassTable& classes() { return classes_; }
    WindowTree& tree() { return tree_; }
    const WindowTree& tree() const { return tree_; }
    TimerTable& timers() { return timers_; }
    const TimerTable& timers() const { return timers_; }
    kernel::Scheduler& scheduler() { return scheduler_; }
    const kernel::Scheduler& scheduler() const { return scheduler_; }
    std::uint32_t now() const { return clock_.tick_count(); }
    // The task the calling thread runs (0 for the host).
    HTASK calling_task() const;

    // Every subject sends; this one call is kept here for all of them.
    LRESULT send(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
        return messages_.send(hwnd, message, wparam, lparam);
    }

    // --- Windows ---
    HWND create_window(const CreateRequest& request);
    bool destroy_window(HWND hwnd);
    bool show_window(HWND hwnd, UINT command);
    bool set_window_pos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
    bool enable_window(HWND hwnd, bool enable);
    FrameShape frame_shape(const Window& w) const;
    bool set_menu(HWND hwnd, HMENU menu);
    // The WM_SYSCOMMAND value the system sends for `command`: with a low-bit
    // pattern in OS/2 mode, as that personality delivers them.
    WPARAM system_command(WPARAM command) const;
    LRESULT default_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

    // --- Timers ---
    UINT set_timer(HWND hwnd, UINT id, UINT interval, TIMERPROC procedure);
    bool kill_timer(HWND hwnd, UINT id);

    // --- Scroll bars ---
    ScrollState* scroll_state(HWND hwnd, int bar);
    bool set_scroll_range(HWND hwnd, int bar, int min, int max, bool redraw);
    int set_scroll_pos(HWND hwnd, int bar, int pos, bool redraw);
    bool show_scroll_bar(HWND hwnd, int bar, bool show);

    // --- The host ---
    // Runs the tasks until none is ready, waking those whose timers are due.
    void run_until_idle();
    // No task ready, no message posted, no input waiting, no timer due now.
    bool idle() const;
    // Moves a virtual clock on by `ms`, stopping at each timer due on the way
    // and letting its task take it, in due order.
    void advance_clock(std::uint32_t ms);
    // Timers, and the journal playback's next ask.
    std::optional<std::uint32_t> next_timer_due_in() const;
    void wake_tasks_with_due_timers();
    void add_host_source(HostSource* source) { host_sources_.push_back(source); }
    void remove_host_source(HostSource* source) { std::erase(host_sources_, source); }
    // The screen was closed: ExitWindows on behalf of the host.
    bool end_session_from_host();

  private:
    void on_task_exit(HTASK task);
    std::vector<HostSource*> host_sources_;

    RECT default_rect(const CreateRequest& r) const;
    void destroy_tree(HWND hwnd);
    void release_window(HWND hwnd);
    RECT calc_client(HWND hwnd, const RECT& window_rect);
    void apply_state(HWND hwnd, UINT command, bool activate, bool show);
    RECT icon_rect(Window& w);
    RECT maximized_rect(HWND hwnd);

    kernel::Scheduler& scheduler_;
    MachineClock& clock_;
    UserSettings settings_;
    UserHooks hooks_;
    UserServices services_;
    ClassTable classes_;
    WindowTree tree_;
    TimerTable timers_;
    MessageQueues messages_{*this};
    InputRouter input_{*this};
    Activation activation_{*this};
    Painting painting_{*this};
    std::shared_ptr<WindowSystem*> alive_; // seen by the scheduler's exit listener
    int default_place_ = 0;                // cascades CW_USEDEFAULT windows
};

// The window system of the calling task's machine (aborts when none).
WindowSystem& current_window_system();
// The same, or null when the caller is outside a machine with one.
WindowSystem* try_current_window_system();

} // namespace winsys::user
