// The machine's window system: classes, windows, the task queues, the system
// input queue, timers, the active window, focus and capture, and painting.
// One per machine, reached by the platform's calls through the task context.
//
// Everything here runs with the scheduler's run token held (by a task or by
// the host between runs), so no lock guards it; procedures are called with
// no internal state borrowed across the call, and every window is looked up
// again by handle after one returns.
#pragma once

#include "winsys/base/clock/machine_clock.h"
#include "winsys/kernel/tasks/scheduler.h"
#include "winsys/user/input_state.h"
#include "winsys/user/nonclient_geometry.h"
#include "winsys/user/paint_surface.h"
#include "winsys/user/task_queue.h"
#include "winsys/user/timer_table.h"
#include "winsys/user/window_class.h"
#include "winsys/user/window_tree.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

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

// Places later parts of the layer fill in: the frame painter and mover, the
// menu keys, the system-wide keyboard hook. Each may be empty.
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

class WindowSystem {
  public:
    WindowSystem(kernel::Scheduler& scheduler, MachineClock& clock, UserSettings settings = {});
    ~WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    void set_paint_surface(PaintSurface* surface) { surface_ = surface; }
    PaintSurface* paint_surface() const { return surface_; }
    UserHooks& hooks() { return hooks_; }
    const UserSettings& settings() const { return settings_; }
    UserSettings& settings() { return settings_; }
    ClassTable& classes() { return classes_; }
    WindowTree& tree() { return tree_; }
    const WindowTree& tree() const { return tree_; }
    InputState& input() { return input_; }
    TimerTable& timers() { return timers_; }
    kernel::Scheduler& scheduler() { return scheduler_; }
    std::uint32_t now() const { return clock_.tick_count(); }
    // The task the calling thread runs (0 for the host).
    HTASK calling_task() const;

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

    // --- Messages ---
    LRESULT send(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    bool post(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    bool post_to_task(HTASK task, UINT message, WPARAM wparam, LPARAM lparam);
    void post_quit(int code);
    bool get_message(MSG& msg, HWND filter, UINT first, UINT last);
    bool peek_message(MSG& msg, HWND filter, UINT first, UINT last, UINT flags);
    void wait_message();
    LRESULT dispatch(const MSG& msg);
    bool translate(const MSG& msg);
    bool reply(LRESULT result);
    bool in_send_message();
    LRESULT default_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    // WM_QUERYENDSESSION to every top-level window; when all agree,
    // WM_ENDSESSION(TRUE) and the session ends as the caller next looks at
    // its queue. False when one refused.
    bool exit_windows();
    const TaskQueue* queue_of(HTASK task) const;

    // --- Timers ---
    UINT set_timer(HWND hwnd, UINT id, UINT interval, TIMERPROC procedure);
    bool kill_timer(HWND hwnd, UINT id);

    // --- Focus, activation, capture, cursor ---
    HWND active() const { return active_; }
    HWND focus() const { return focus_; }
    HWND capture() const { return capture_; }
    HWND activate(HWND hwnd, WPARAM how = 1 /* WA_ACTIVE */);
    HWND set_focus(HWND hwnd);
    HWND set_capture(HWND hwnd);
    void release_capture();
    HCURSOR set_cursor(HCURSOR cursor);
    HCURSOR cursor() const { return cursor_; }
    int show_cursor(bool show);
    int cursor_show_count() const { return cursor_count_; }

    // --- Painting ---
    void invalidate(HWND hwnd, const RECT* client_area, bool erase);
    void validate(HWND hwnd, const RECT* client_area);
    bool update_rect(HWND hwnd, RECT* out, bool erase);
    bool update_window(HWND hwnd);
    HDC begin_paint(HWND hwnd, PAINTSTRUCT& ps);
    void end_paint(HWND hwnd, const PAINTSTRUCT& ps);
    HDC get_dc(HWND hwnd, bool whole_window);
    int release_dc(HWND hwnd, HDC dc);
    void scroll_window(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);
    bool needs_paint(const Window& w) const;

    // --- Scroll bars ---
    ScrollState* scroll_state(HWND hwnd, int bar);
    bool set_scroll_range(HWND hwnd, int bar, int min, int max, bool redraw);
    int set_scroll_pos(HWND hwnd, int bar, int pos, bool redraw);
    bool show_scroll_bar(HWND hwnd, int bar, bool show);

    // --- Input from the screen or the driver (the host thread) ---
    void post_mouse_move(POINT screen);
    void post_mouse_button(MouseButton button, bool down, POINT screen);
    void post_key(WORD vk, bool down, WORD scan = 0);
    // An event of the journal playback (taken while hardware input is ignored).
    void play_input(InputEvent event);

    // --- The host ---
    // Runs the tasks until none is ready, waking those whose timers are due.
    void run_until_idle();
    // No task ready, no message posted, no input waiting, no timer due now.
    bool idle() const;
    bool input_waits_for_an_answer() const;
    // Moves a virtual clock on by `ms`, stopping at each timer due on the way
    // and letting its task take it, in due order.
    void advance_clock(std::uint32_t ms);
    // Timers, and the journal playback's next ask.
    std::optional<std::uint32_t> next_timer_due_in() const;
    void wake_tasks_with_due_timers();
    // The screen was closed: ExitWindows on behalf of the host.
    bool end_session_from_host();

  private:
    struct AnsweringScope;

    TaskQueue& queue_for(HTASK task);
    void on_task_exit(HTASK task);

    // Sending.
    LRESULT deliver(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                    std::shared_ptr<SentMessage> from);
    LRESULT send_to_task(HTASK receiver, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    bool serve_inbox(TaskQueue& queue);
    void broadcast(UINT message, WPARAM wparam, LPARAM lparam);

    // Retrieval.
    bool fetch(TaskQueue& queue, MSG& msg, HWND filter, UINT first, UINT last, bool remove);
    bool fetch_input(TaskQueue& queue, MSG& msg, HWND filter, UINT first, UINT last, bool remove);
    bool convert_input(TaskQueue& queue, const InputEvent& event, HWND target);
    void convert_mouse(TaskQueue& queue, const InputEvent& event, HWND target);
    void convert_key(TaskQueue& queue, const InputEvent& event, HWND target);
    void convert_character(TaskQueue& queue, const InputEvent& event, HWND target);
    bool ask_playback();
    bool playback_due() const;
    HWND input_target(const InputEvent& event) const;
    void wake_input_target();
    void queue_input(const InputEvent& event);
    bool begin_session_end_if_asked();

    // Windows.
    RECT default_rect(const CreateRequest& r, HWND parent) const;
    void destroy_tree(HWND hwnd);
    void release_window(HWND hwnd);
    void activate_other_than(HWND hwnd);
    RECT calc_client(HWND hwnd, const RECT& window_rect);
    void apply_state(HWND hwnd, UINT command, bool activate, bool show);
    RECT icon_rect(Window& w);
    RECT maximized_rect(HWND hwnd);

    // Painting.
    void expose(const RECT& screen, HWND except);
    void invalidate_whole(HWND hwnd);
    void mark_update(Window& w, const RECT& client_area, bool erase);
    void erase_background(HWND hwnd, HDC dc);

    kernel::Scheduler& scheduler_;
    MachineClock& clock_;
    UserSettings settings_;
    PaintSurface* surface_ = nullptr;
    UserHooks hooks_;
    ClassTable classes_;
    WindowTree tree_;
    InputState input_;
    TimerTable timers_;
    std::map<HTASK, std::unique_ptr<TaskQueue>> queues_;
    std::shared_ptr<WindowSystem*> alive_; // seen by the scheduler's exit listener

    HWND active_ = 0;
    HWND focus_ = 0;
    HWND capture_ = 0;
    HCURSOR cursor_ = 0;
    int cursor_count_ = 0;
    int default_place_ = 0;  // cascades CW_USEDEFAULT windows
    bool end_session_asked_ = false;
    bool asking_playback_ = false;
    std::optional<std::uint32_t> playback_due_; // tick of the playback's next ask
};

// The window system of the calling task's machine (aborts when none).
WindowSystem& current_window_system();

} // namespace winsys::user
