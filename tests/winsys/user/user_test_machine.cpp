/*
 * Runs the window layer without a display and writes down what it does. A recording surface keeps
 * the device contexts, background fills and pixel moves asked of it, while the window procedures
 * add a text line for each message to one process-wide trace. UserMachine ties a clock, a
 * scheduler and a window system together and gives both tasks and the test's own thread a context
 * that points at them. Its constructor clears the trace, so lines from an earlier machine do not
 * leak into the next test.
 */
#include "user_test_machine.h"

#include <algorithm>
#include <map>

namespace winsys::user::testing {

HDC RecordingSurface::create_window_dc(POINT origin, const RectList& clip, HWND owner) {
    // Entries are not removed on release, so the count keeps growing and handles do not repeat:
    // 0x4000, then 0x4001.
    HDC handle = static_cast<HDC>(0x4000 + dcs.size());
    dcs.push_back(Dc{handle, origin, clip, owner});
    return handle;
}

void RecordingSurface::release_dc(HDC dc) {
    for (Dc& d : dcs)
        if (d.handle == dc) d.released = true;
}

void RecordingSurface::fill_background(HDC dc, const RECT& area, HBRUSH brush) {
    fills.push_back(Fill{dc, area, brush});
}

void RecordingSurface::move_pixels(const RECT& area, int dx, int dy, const RectList&) {
    moves.push_back(Move{area, dx, dy});
}

const RecordingSurface::Dc* RecordingSurface::find(HDC dc) const {
    for (const Dc& d : dcs)
        if (d.handle == dc) return &d;
    // Null means the handle was never given out; released contexts are still found.
    return nullptr;
}

std::string message_name(UINT message) {
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_MOVE, "WM_MOVE"}, {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"}, {WM_SETTEXT, "WM_SETTEXT"}, {WM_GETTEXT, "WM_GETTEXT"},
        {WM_PAINT, "WM_PAINT"}, {WM_CLOSE, "WM_CLOSE"}, {WM_QUERYENDSESSION, "WM_QUERYENDSESSION"},
        {WM_QUIT, "WM_QUIT"}, {WM_QUERYOPEN, "WM_QUERYOPEN"}, {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_ENDSESSION, "WM_ENDSESSION"}, {WM_SHOWWINDOW, "WM_SHOWWINDOW"}, {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
        {WM_SETCURSOR, "WM_SETCURSOR"}, {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
        {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"}, {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
        {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"}, {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"}, {WM_NCCALCSIZE, "WM_NCCALCSIZE"}, {WM_NCHITTEST, "WM_NCHITTEST"},
        {WM_NCPAINT, "WM_NCPAINT"}, {WM_NCACTIVATE, "WM_NCACTIVATE"}, {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
        {WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK"}, {WM_KEYDOWN, "WM_KEYDOWN"}, {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"}, {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"}, {WM_SYSKEYUP, "WM_SYSKEYUP"},
        {WM_SYSCHAR, "WM_SYSCHAR"}, {WM_COMMAND, "WM_COMMAND"}, {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
        {WM_TIMER, "WM_TIMER"}, {WM_VSCROLL, "WM_VSCROLL"}, {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
        {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"}, {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
        {WM_CANCELMODE, "WM_CANCELMODE"}};
    auto it = names.find(message);
    if (it != names.end()) return it->second;
    // Private messages are named by their distance from WM_USER, as in "WM_USER+5".
    if (message >= WM_USER) return "WM_USER+" + std::to_string(message - WM_USER);
    return "0x" + std::to_string(message);
}

// Names windows by class because handles may differ between runs. Zero gives "0", and a handle
// with no class name to read, such as a destroyed window's, gives "?".
std::string class_of(HWND hwnd) {
    if (hwnd == 0) return "0";
    char name[64] = {};
    if (GetClassName(hwnd, name, sizeof name) == 0) return "?";
    return name;
}

// A line is the class, a colon, the message name and then the arguments worth comparing. A WM_SIZE
// with type 0, width 400 and height 300 on class App reads "App:WM_SIZE 0 400x300". Messages
// without a case get no arguments.
void MessageTrace::record(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    std::string line = class_of(hwnd) + ":" + message_name(message);
    switch (message) {
    case WM_ACTIVATE:
        // The low word of lparam is the other window in the change, the one losing or gaining
        // activation.
        line += " " + std::to_string(wparam) + " " + class_of(static_cast<HWND>(LOWORD(lparam)));
        break;
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
    case WM_SHOWWINDOW:
    case WM_ENDSESSION:
    case WM_ENABLE:
        line += " " + std::to_string(wparam);
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        line += " " + class_of(static_cast<HWND>(wparam));
        break;
    case WM_SIZE:
        line += " " + std::to_string(wparam) + " " + std::to_string(LOWORD(lparam)) + "x" +
                std::to_string(HIWORD(lparam));
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
        line += " " + std::to_string(static_cast<INT>(LOWORD(lparam))) + "," +
                std::to_string(static_cast<INT>(HIWORD(lparam)));
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_TIMER:
    case WM_SYSCOMMAND:
        // These are decimal, so SC_CLOSE (0xF060) appears as 61536.
        line += " " + std::to_string(wparam);
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        line += std::string(" '") + static_cast<char>(wparam) + "'";
        break;
    default: break;
    }
    lines_.push_back(std::move(line));
}

std::vector<std::string> MessageTrace::only(const std::vector<std::string>& names) const {
    std::vector<std::string> out;
    for (const std::string& line : lines_) {
        // Cuts out the part between the colon and the next space, so "App:WM_KEYDOWN 65" is
        // compared as WM_KEYDOWN. Names must match whole, and the lines kept stay in trace order
        // with their arguments.
        std::string message = line.substr(line.find(':') + 1);
        message = message.substr(0, message.find(' '));
        if (std::find(names.begin(), names.end(), message) != names.end()) out.push_back(line);
    }
    return out;
}

MessageTrace& trace() {
    static MessageTrace the_trace;
    return the_trace;
}

LRESULT CALLBACK traced_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Recorded before the default handling, so messages which that handling sends in turn appear
    // after the one that caused them.
    trace().record(hwnd, message, wparam, lparam);
    return DefWindowProc(hwnd, message, wparam, lparam);
}

namespace {

// The context holds bare pointers, so the window system, clock and scheduler must outlive it.
kernel::TaskContext host_context_for(WindowSystem& ws, MachineClock& clock, kernel::Scheduler& scheduler) {
    kernel::TaskContext context;
    context.user = &ws;
    context.clock = &clock;
    context.scheduler = &scheduler;
    return context;
}

} // namespace

LRESULT CALLBACK app_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    trace().record(hwnd, message, wparam, lparam);
    // Ends the owning task's loop, which traced_procedure does not do; the message still goes on
    // to the default handling.
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(hwnd, message, wparam, lparam);
}

// The clock starts at a fixed date and time, so results do not depend on the host's. The window
// system is built from the scheduler and clock, and the host context from all three, so they must
// be initialized in that order.
UserMachine::UserMachine()
    : clock_(LocalTime{1993, 6, 1, 9, 0, 0, 0, 2}),
      scheduler_([this](kernel::Task& task) {
          // Reads the pointer when a task is set up, not when the scheduler is built, because ws_
          // does not exist yet at that point. The constructor body fills it in before a test can
          // start a task.
          task.context().user = ws_ptr_;
          task.context().clock = &clock_;
      }),
      ws_(scheduler_, clock_), host_context_(host_context_for(ws_, clock_, scheduler_)),
      host_scope_(host_context_) {
    ws_ptr_ = &ws_;
    // Set before any window exists, so the first paint is recorded too.
    ws_.painting().set_surface(&surface_);
    trace().clear();
}

// Tasks use the window system and clock, so they must end before those members are destroyed.
UserMachine::~UserMachine() { scheduler_.join_all(); }

HTASK UserMachine::start(const std::string& name, std::function<int()> main, bool os2_mode) {
    kernel::TaskSpec task_spec;
    task_spec.name = name;
    task_spec.entry = [main](kernel::Task&) { return main(); };
    // Puts the mode in the task's own context, so programs with and without it can run on one
    // machine.
    task_spec.prepare = [os2_mode](kernel::Task& task) { task.context().os2_mode = os2_mode; };
    auto started = scheduler_.start(std::move(task_spec));
    if (!started.ok()) {
        ADD_FAILURE() << "could not start " << name;
        return 0;
    }
    // Does not run the window system to idle, unlike MenuMachine::start; that is left to the
    // caller.
    return started.value();
}

ATOM register_test_class(const char* name, UINT style, WNDPROC procedure, int window_extra, HBRUSH background) {
    // Filled by position: the zeros are class extra bytes, instance, icon and cursor, and the null
    // is the menu name. A failed registration returns 0, which the caller has to check.
    WNDCLASS wc{style, procedure, 0, window_extra, 0, 0, 0, background, nullptr, name};
    return RegisterClass(&wc);
}

int run_message_loop() {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}

} // namespace winsys::user::testing
