// A headless machine for the controls' tests: scheduler, virtual clock,
// global memory, the window system drawing through real GDI into a small
// framebuffer, and the control classes. A test program (a task) makes a
// parent window with controls; the test then acts as a person through the
// system input queue (clicks, key presses, typing) and reads the results.
#pragma once

#include "winsys/gdi/gdi_api.h"
#include "winsys/gdi/graphics_system.h"
#include "winsys/base/context/task_context.h"
#include "winsys/kernel/memory/global_heap.h"
#include "winsys/kernel/tasks/scheduler.h"
#include "winsys/machine/graphics_paint_surface.h"
#include "winsys/user/controls/control_api.h"
#include "winsys/user/controls/control_services.h"
#include "winsys/user/user_api.h"
#include "winsys/user/window_system.h"

#include <functional>
#include <string>
#include <vector>

namespace winsys::user::controls::testing {

// What the parent window heard: "WM_COMMAND id code" and "WM_xSCROLL request pos".
struct Heard {
    std::vector<std::string> lines;
    // Only the lines for control `id`.
    std::vector<std::string> of(WORD id) const;
    void clear() { lines.clear(); }
};

// The test parent's procedure: records into its Heard, ends the program
// when destroyed. Subclasses call it for what they do not handle.
LRESULT CALLBACK parent_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// A child control; each new one goes below its elder siblings, so that the
// order of GetWindow(GW_HWNDNEXT) is the order of creation, as in a dialog.
HWND child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w, int h, WORD id);

class ControlMachine {
  public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    ControlMachine();
    ~ControlMachine();
    ControlMachine(const ControlMachine&) = delete;
    ControlMachine& operator=(const ControlMachine&) = delete;

    // Starts a program whose `build` makes the controls inside the parent
    // window (at 0,0 of the screen, client area from (0,0) as it has no
    // frame), then runs its message loop until quit.
    void start(std::function<void(HWND parent)> build);
    void run() { ws_.run_until_idle(); }

    HWND parent() const { return parent_; }
    HWND control(WORD id) const;
    Heard& heard() { return heard_; }
    WindowSystem& ws() { return ws_; }
    gdi::GraphicsSystem& graphics() { return graphics_; }
    ControlServices& services() { return *services_; }

    // A person's actions, through the input queue; each runs until idle.
    void click(HWND hwnd, int x, int y, bool shift = false, bool control = false);
    void double_click(HWND hwnd, int x, int y);
    void press(WORD vk, bool shift = false, bool control = false, bool alt = false);
    void drag(HWND hwnd, POINT from, POINT to);
    void type(std::string_view text);

    // Sent from the host, as a test reads a control's state.
    LRESULT send(HWND hwnd, UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
    std::string text(HWND hwnd);
    COLORREF pixel(HWND hwnd, int x, int y);

  private:
    POINT screen(HWND hwnd, int x, int y);
    void key(WORD vk, bool down);

    MachineClock clock_;
    memory::GlobalHeap heap_;
    gdi::GraphicsSystem graphics_;
    GraphicsPaintSurface surface_;
    WindowSystem* ws_ptr_ = nullptr;
    kernel::Scheduler scheduler_;
    WindowSystem ws_;
    std::unique_ptr<ControlServices> services_;
    kernel::TaskContext host_context_;
    kernel::ScopedTaskContext host_scope_;
    HWND parent_ = 0;
    Heard heard_;
};

} // namespace winsys::user::controls::testing
