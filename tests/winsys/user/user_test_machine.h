// A headless machine for the window layer's tests: a scheduler, a virtual
// clock, the window system and a recording paint surface, the host's own
// context installed on the test thread. Programs are small WinMain-like
// functions run as tasks. A message trace records what window procedures
// see, by class name, so that orders can be compared as text.
#pragma once

#include "winsys/base/context/task_context.h"
#include "winsys/kernel/tasks/scheduler.h"
#include "winsys/user/user_api.h"
#include "winsys/user/window_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace winsys::user::testing {

// Records each DC the layer makes: where it draws and what it may touch.
class RecordingSurface : public PaintSurface {
  public:
    struct Dc {
        HDC handle;
        POINT origin;
        RectList clip;
        HWND owner;
        bool released = false;
    };
    struct Fill {
        HDC dc;
        RECT area;
        HBRUSH brush;
    };
    struct Move {
        RECT area;
        int dx, dy;
    };

    HDC create_window_dc(POINT origin, const RectList& clip, HWND owner) override;
    void release_dc(HDC dc) override;
    void fill_background(HDC dc, const RECT& area, HBRUSH brush) override;
    void move_pixels(const RECT& area, int dx, int dy, const RectList& clip) override;

    const Dc* find(HDC dc) const;
    std::vector<Dc> dcs;
    std::vector<Fill> fills;
    std::vector<Move> moves;
};

// What window procedures saw, in order, as "Class:MESSAGE detail" lines.
class MessageTrace {
  public:
    void record(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    void note(const std::string& line) { lines_.push_back(line); }
    const std::vector<std::string>& lines() const { return lines_; }
    // Only the lines naming one of these messages.
    std::vector<std::string> only(const std::vector<std::string>& names) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
};

std::string message_name(UINT message);
std::string class_of(HWND hwnd);

// The trace the current test writes to (one test runs at a time).
MessageTrace& trace();

// Records the message, then leaves it to DefWindowProc.
LRESULT CALLBACK traced_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

class UserMachine {
  public:
    UserMachine();
    ~UserMachine();
    UserMachine(const UserMachine&) = delete;
    UserMachine& operator=(const UserMachine&) = delete;

    MachineClock& clock() { return clock_; }
    kernel::Scheduler& scheduler() { return scheduler_; }
    WindowSystem& ws() { return ws_; }
    RecordingSurface& surface() { return surface_; }
    kernel::TaskContext& host_context() { return host_context_; }

    // Starts a program; returns its task once it first waits.
    HTASK start(const std::string& name, std::function<int()> main, bool os2_mode = false);
    void run() { ws_.run_until_idle(); }

  private:
    MachineClock clock_;
    WindowSystem* ws_ptr_ = nullptr;
    kernel::Scheduler scheduler_;
    WindowSystem ws_;
    RecordingSurface surface_;
    kernel::TaskContext host_context_;
    kernel::ScopedTaskContext host_scope_;
};

// The same, and the program quits when the window is destroyed.
LRESULT CALLBACK app_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// Registers a class whose windows run `procedure` (traced_procedure by default).
ATOM register_test_class(const char* name, UINT style = 0, WNDPROC procedure = traced_procedure,
                         int window_extra = 0, HBRUSH background = 0);

// The message loop of a small program: until WM_QUIT, returns its code.
int run_message_loop();

} // namespace winsys::user::testing
