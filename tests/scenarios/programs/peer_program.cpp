/*
 * A test program whose first command-line word picks one role, and with it the window's title,
 * place and reactions. peer_main stores the role in the module state, creates the window and runs
 * the message loop; the window procedures then read that state to decide what a click, key or
 * message from another task sets off. What happens is written as lines to a journal shared with
 * the test, so the order of those lines is the result. Two instances, an Asker and an Answerer,
 * find each other by window title, while other roles look for the Probe window. The zoom geometry
 * is reachable from outside so that a test can work out the same frames.
 */
#include "tests/scenarios/programs/peer_program.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/winsys/user/user_test_machine.h"
#include "winsys/gdi/gdi_api.h"
#include "winsys/gdi/gdi_types.h"
#include "winsys/gdi/screen_present_api.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/kernel/modules/module_api.h"
#include "winsys/kernel/modules/module_definition.h"
#include "winsys/kernel/modules/module_resources.h"
#include "winsys/kernel/programs/program_api.h"
#include "winsys/kernel/tasks/task_api.h"
#include "winsys/user/user_api.h"

namespace ordano::scenarios {

// Declared outside the unnamed namespace on purpose: inside it they would be names private to this
// file and would not link to the resource data defined elsewhere.
extern const unsigned char peer_resources[];
extern const std::size_t peer_resources_size;

namespace {

enum class Role { answer, ask, subclass, trace, launch, zoom, mouse };

// Holds what one running PEER remembers between messages. The journal is borrowed, not owned, and
// must outlive this state.
struct PeerState final : winsys::modules::ModuleState {
    explicit PeerState(Journal& journal) : journal(&journal) {}
    Journal* journal;
    Role role = Role::answer;
    std::string title;
    // The subclass placed on the Probe window, while it is there.
    HWND subclassed = 0;
    // The procedure that was replaced on the Probe window. It belongs with `subclassed`: both are
    // set by toggle_subclass and cleared by remove_subclass.
    WNDPROC previous = nullptr;
    // Kept from the start because the subclass may run in another task, where GetCurrentTask no
    // longer names this one.
    HTASK own_task = 0;
};

// Finds the state through the module now being executed, so code called from a foreign task must
// first be entered through PEER's instance, as subclass_entry arranges.
PeerState& state() { return winsys::modules::this_module_state<PeerState>(); }

void note(const std::string& line) {
    PeerState& s = state();
    s.journal->push_back(s.title + ": " + line);
}

std::string in_send() { return InSendMessage() ? " in=1" : " in=0"; }

// --- The subclass on another task's window ---

LRESULT CALLBACK subclass_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Notes in which task the message arrives before passing it on. The line carries the
    // Subclasser's title even though the window is the Probe's, because the state is PEER's.
    PeerState& s = state();
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_CHAR) {
        const HTASK task = GetCurrentTask();
        const char* where = task == GetWindowTask(hwnd) ? "the window's task"
                            : task == s.own_task        ? "the subclasser's task"
                                                        : "another task";
        note("sees " + winsys::user::testing::message_name(message) + " in " + where);
    }
    // Swallowed after it is noted: the Probe's own procedure does not get the right click, while
    // the left click and characters go through.
    if (message == WM_RBUTTONDOWN) return 0;
    return CallWindowProc(s.previous, hwnd, message, wparam, lparam);
}

// Entered through PEER's instance whatever task the window belongs to, as
// an exported procedure is.
LONG_PTR subclass_entry() {
    return reinterpret_cast<LONG_PTR>(winsys::modules::export_thunk<"PEER", &subclass_procedure>());
}

void remove_subclass() {
    PeerState& s = state();
    // Only while ours is the window's procedure: one placed over it keeps the chain.
    if (GetWindowLongPtr(s.subclassed, GWL_WNDPROC) == subclass_entry())
        SetWindowLongPtr(s.subclassed, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(s.previous));
    s.subclassed = 0;
    s.previous = nullptr;
}

// One click places the subclass and the next takes it off; `subclassed` tells which is due.
void toggle_subclass() {
    PeerState& s = state();
    if (s.subclassed != 0) {
        remove_subclass();
        note("restores Probe");
        return;
    }
    const HWND probe = FindWindow("Probe", nullptr);
    if (probe == 0) return note("finds no Probe");
    // SetWindowLongPtr returns the procedure it replaces. It must be kept, since
    // subclass_procedure forwards to it and remove_subclass puts it back.
    s.previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(probe, GWL_WNDPROC, subclass_entry()));
    s.subclassed = probe;
    note("subclasses Probe");
}

// --- Asking and answering between two tasks ---

HWND peer_window(const char* title) { return FindWindow("Peer", title); }

// SendMessage returns only when the other side has replied, so the lines between "asks" and "got"
// show what ran while this task waited.
void ask(UINT question) {
    note("asks" + in_send());
    const LRESULT answer = SendMessage(peer_window("Answerer"), question, 0, 0);
    note("got " + std::to_string(answer));
}

LRESULT answer(HWND hwnd, UINT question) {
    switch (question) {
    case kPeerAsk: {
        note("handles" + in_send());
        // The sender's result is fixed here: the Asker notes 444, not the 1 returned below.
        ReplyMessage(444);
        note("replied");
        // Waiting for messages lets the freed sender go on before this returns.
        MSG msg;
        PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE);
        note("goes on");
        return 1; // too late: the sender has its answer
    }
    case kPeerAskLong: {
        note("asks back");
        // The Asker is itself still waiting in SendMessage, yet its procedure is entered to answer
        // this with 7. So 7 is heard back, 8 is returned, and the Asker notes "got 8".
        const LRESULT back = SendMessage(peer_window("Asker"), kPeerAskBack, 0, 0);
        note("heard back " + std::to_string(back));
        return back + 1;
    }
    case kPeerAskSlow: {
        note("waits for its timer");
        // With no timer procedure given, the timer arrives as a WM_TIMER message, which the loop
        // below can catch by its number after about a second.
        SetTimer(hwnd, kPeerSlowTimer, 1000, nullptr);
        MSG msg;
        // An inner message loop inside a sent message: the Asker stays blocked while this task
        // goes on dispatching its other messages. The awaited timer message ends the loop and is
        // not dispatched.
        while (GetMessage(&msg, 0, 0, 0)) {
            if (msg.message == WM_TIMER && msg.wParam == kPeerSlowTimer) break;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        KillTimer(hwnd, kPeerSlowTimer);
        note("answers late");
        return 555;
    }
    default: return 0;
    }
}

// --- A zoom drawn on the screen and shown pass by pass ---

// A 2-pixel frame outside `r`, inverted: drawn twice, it is gone.
void invert_frame(HDC dc, const RECT& r) {
    // The top and bottom strips include the corners and the side strips stop short of them, since
    // a pixel covered twice would be inverted back. For a rectangle 10,10,20,20 the top is
    // 8,8,22,10 and the left is 8,10,10,20.
    RECT strips[4];
    SetRect(&strips[0], r.left - 2, r.top - 2, r.right + 2, r.top);
    SetRect(&strips[1], r.left - 2, r.bottom, r.right + 2, r.bottom + 2);
    SetRect(&strips[2], r.left - 2, r.top, r.left, r.bottom);
    SetRect(&strips[3], r.right, r.top, r.right + 2, r.bottom);
    for (const RECT& strip : strips) InvertRect(dc, &strip);
}

void zoom(HWND hwnd) {
    // Posted, not sent, so it waits in the Probe's queue. Its line in the journal after the end of
    // the zoom shows that the other task did not run meanwhile.
    if (const HWND probe = FindWindow("Probe", nullptr); probe != 0) PostMessage(probe, WM_CHAR, 'z', 0);
    const RECT from = zoom_start(hwnd);
    RECT to;
    GetWindowRect(hwnd, &to);
    note("zoom starts at tick " + std::to_string(GetTickCount()));
    const HDC screen = GetDC(0);
    int presented = 0;
    // Pass p draws frame p and erases frame p - 8, so at most 8 frames stand at once. Pass 8 draws
    // frame 8 and erases frame 0; passes 15 to 22 only erase, the last one frame 14. That makes 15
    // + 8 = 23 passes. Changing one of these numbers alone would leave frames on the screen.
    for (int pass = 0; pass < 23; ++pass) {
        if (pass < 15) invert_frame(screen, zoom_step(from, to, pass));
        if (pass > 7) invert_frame(screen, zoom_step(from, to, pass - 8));
        // Comes after both the drawing and the erasing of the pass, so what is shown is a finished
        // step.
        presented += PresentScreen(15) ? 1 : 0;
    }
    ReleaseDC(0, screen);
    note("zoom ends at tick " + std::to_string(GetTickCount()) + ", presented " + std::to_string(presented));
}

// --- The mouse with the keys held, and the cursor ---

std::string mouse_line(const char* what, WPARAM flags, LPARAM lparam) {
    // Read as signed 16-bit values: with the mouse captured, a point left of or above the window
    // is negative, and 0xFFFB must read as -5, not 65531.
    std::string line = std::string(what) + " " + std::to_string(static_cast<std::int16_t>(LOWORD(lparam))) + "," +
                       std::to_string(static_cast<std::int16_t>(HIWORD(lparam)));
    for (const auto& [flag, name] : {std::pair{MK_LBUTTON, " MK_LBUTTON"}, std::pair{MK_RBUTTON, " MK_RBUTTON"},
                                     std::pair{MK_SHIFT, " MK_SHIFT"}, std::pair{MK_CONTROL, " MK_CONTROL"}})
        if ((flags & flag) != 0) line += name;
    // A negative result means the key is down. This is noted beside the message's own flags so
    // that the two sources can be compared in one line.
    if (GetKeyState(VK_SHIFT) < 0) line += ", shift down";
    if (GetKeyState(VK_CONTROL) < 0) line += ", ctrl down";
    return line;
}

// True when handled.
bool mouse_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        note(mouse_line("WM_LBUTTONDOWN", wparam, lparam));
        // Capture keeps moves and the release coming to this window when the mouse leaves it
        // during a drag.
        SetCapture(hwnd);
        SetCursor(LoadCursor(static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE)), MAKEINTRESOURCE(10)));
        return true;
    case WM_MOUSEMOVE: note(mouse_line("WM_MOUSEMOVE", wparam, lparam)); return true;
    case WM_LBUTTONUP:
        note(mouse_line("WM_LBUTTONUP", wparam, lparam));
        // Releases the capture only if this window still holds it, so that one taken by another
        // window is left alone.
        if (GetCapture() == hwnd) ReleaseCapture();
        SetCursor(LoadCursor(0, IDC_ARROW));
        return true;
    case WM_LBUTTONDBLCLK: note(mouse_line("WM_LBUTTONDBLCLK", wparam, lparam)); return true;
    case WM_RBUTTONDOWN: SetCursor(LoadCursor(0, IDC_WAIT)); return true;
    case WM_SETCURSOR: return true; // keeps the cursor the program set
    case WM_KEYDOWN:
        // ShowCursor counts: two presses of H need two of S before the cursor is back.
        if (wparam == 'H') ShowCursor(FALSE);
        if (wparam == 'S') ShowCursor(TRUE);
        return true;
    default: return false;
    }
}

// --- Starting another program, and hearing its window take the activation ---

void launch() {
    note("calls WinExec");
    const UINT started = WinExec("PROBE.EXE", SW_SHOW);
    // Stays empty when this task has no active window, and the line then ends after "active: ".
    char active[32] = "";
    if (GetActiveWindow() != 0) GetClassName(GetActiveWindow(), active, sizeof active);
    // WinExec reports failure by a value below 32, which is written out as the error number.
    note(std::string("WinExec returns ") + (started >= 32 ? "the instance" : "error " + std::to_string(started)) +
         ", active: " + active);
}

void note_activation(WPARAM state, HWND other) {
    char class_name[32] = "";
    if (other != 0) GetClassName(other, class_name, sizeof class_name);
    note(std::string("hears WM_ACTIVATE ") + (state == WA_INACTIVE ? "WA_INACTIVE" : "active") + " naming " +
         (other != 0 ? class_name : "no window"));
}

LRESULT CALLBACK peer_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    const Role role = state().role;
    // The mouse role sees messages first. What it does not handle, such as WM_DESTROY, goes on to
    // the common part, so its window still ends the program.
    if (role == Role::mouse && mouse_message(hwnd, message, wparam, lparam)) return 0;
    switch (message) {
    case kPeerAsk:
    case kPeerAskLong:
    case kPeerAskSlow:
        if (role == Role::answer) return answer(hwnd, message);
        break;
    case kPeerAskBack:
        // Not tied to a role: "in=1" in this line shows that the call came by SendMessage while
        // the ask was still open.
        note("answers while waiting" + in_send());
        return 7;
    case WM_LBUTTONDOWN:
        if (role == Role::ask) ask(kPeerAsk);
        if (role == Role::subclass) toggle_subclass();
        if (role == Role::launch) launch();
        if (role == Role::zoom) zoom(hwnd);
        return 0;
    case WM_ACTIVATE:
        // The low word of lparam names the other window in the change of activation, 0 if there is
        // none. The message still goes on to DefWindowProc.
        if (role == Role::launch) note_activation(wparam, static_cast<HWND>(LOWORD(lparam)));
        break;
    case WM_RBUTTONDOWN:
        if (role == Role::ask) ask(kPeerAskLong);
        return 0;
    case WM_KEYUP:
        // On the release, so that no input of the Asker's waits behind the answer.
        if (role == Role::ask && wparam == 'S') ask(kPeerAskSlow);
        return 0;
    case WM_DESTROY:
        // The subclass's code goes with this program: the Probe window must not keep it.
        if (state().subclassed != 0) remove_subclass();
        PostQuitMessage(0);
        return 0;
    default: break;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

// --- Every message of a window and its child, written out ---

LRESULT CALLBACK traced_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // A new trace for each message, so its first line is the one just recorded. The line goes to
    // the journal without the title that note() puts in front.
    winsys::user::testing::MessageTrace line;
    line.record(hwnd, message, wparam, lparam);
    state().journal->push_back(line.lines().front());
    // The child uses this procedure too; the test for a parent keeps its destruction from ending
    // the program.
    if (message == WM_DESTROY && GetParent(hwnd) == 0) PostQuitMessage(0);
    return DefWindowProc(hwnd, message, wparam, lparam);
}

bool register_class(HINSTANCE instance, const char* name, WNDPROC procedure, UINT style = 0) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    // A system colour used as a class brush is given as its number plus one, because 0 means no
    // brush.
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0;
}

struct RoleInfo {
    std::string_view word;
    Role role;
    const char* title;
    int x, y;
};

// The titles are also search keys: answer() and ask() find their partner as "Asker" and
// "Answerer". Those two windows, 300 by 200 each, do not overlap, so both can be clicked.
constexpr RoleInfo kRoles[] = {
    {"answer", Role::answer, "Answerer", 100, 400},
    {"ask", Role::ask, "Asker", 450, 100},
    {"subclass", Role::subclass, "Subclasser", 450, 100},
    {"trace", Role::trace, "Traced", 450, 100},
    {"launch", Role::launch, "Launcher", 450, 100},
    {"zoom", Role::zoom, "Zoomer", 450, 100},
    {"mouse", Role::mouse, "Mouser", 450, 100},
};

const RoleInfo* role_of(std::string_view command_line) {
    // Without a space, find gives npos and substr takes the whole line. An empty line matches no
    // role, and peer_main then returns 1.
    const std::string_view word = command_line.substr(0, command_line.find(' '));
    for (const RoleInfo& r : kRoles)
        if (r.word == word) return &r;
    return nullptr;
}

int peer_main(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
    const RoleInfo* role = role_of(command_line != nullptr ? command_line : "");
    if (role == nullptr) return 1;
    // Filled in before a window is created, because CreateWindow already calls the window
    // procedure, which reads the role.
    PeerState& s = state();
    s.role = role->role;
    s.title = role->title;
    s.own_task = GetCurrentTask();
    // Classes are shared between instances of the program, so only the first one registers them.
    // CS_DBLCLKS is needed for the Mouser to get WM_LBUTTONDBLCLK at all.
    if (previous == 0 && !(register_class(instance, "Peer", peer_procedure, CS_DBLCLKS) &&
                           register_class(instance, "Traced", traced_procedure) &&
                           register_class(instance, "TracedChild", traced_procedure)))
        return 1;

    HWND hwnd = 0;
    if (role->role == Role::trace) {
        // Visible from its creation, so CreateWindow itself shows and activates it.
        hwnd = CreateWindow("Traced", "Traced", WS_OVERLAPPEDWINDOW | WS_VISIBLE, role->x, role->y, 300, 200, 0, 0,
                            instance, nullptr);
        if (hwnd == 0) return 1;
        const HWND child =
            CreateWindow("TracedChild", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50, hwnd, 0, instance, nullptr);
        if (child == 0) return 1;
        SetFocus(child);
        note("created");
    } else {
        hwnd = CreateWindow("Peer", role->title, WS_OVERLAPPEDWINDOW, role->x, role->y, 300, 200, 0, 0, instance,
                            nullptr);
        if (hwnd == 0) return 1;
        ShowWindow(hwnd, show);
    }
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Ended from outside (the session's end), the window is still there: it
    // goes now, while this instance's state can still be reached.
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    return 0;
}

} // namespace

// Steps run from 0 to 14, and step 14 ends on `to`. The centre moves by n/15 and the half size
// grows by n/30 of the difference in size. From 100,100,108,108 to 0,0,300,200, step 0 has centre
// 107,104 and half sizes 13 and 10, giving 94,94,120,114. Multiplying before dividing keeps the
// small steps from being rounded to nothing. The same step must give the same rectangle again, or
// the second inversion would not erase the first.
RECT zoom_step(const RECT& from, const RECT& to, int step) {
    const int n = step + 1;
    const int cx = (from.left + from.right) / 2 + ((to.left + to.right) / 2 - (from.left + from.right) / 2) * n / 15;
    const int cy = (from.top + from.bottom) / 2 + ((to.top + to.bottom) / 2 - (from.top + from.bottom) / 2) * n / 15;
    const int half_w = (from.right - from.left) / 2 + ((to.right - to.left) - (from.right - from.left)) * n / 30;
    const int half_h = (from.bottom - from.top) / 2 + ((to.bottom - to.top) - (from.bottom - from.top)) * n / 30;
    return RECT{static_cast<INT>(cx - half_w), static_cast<INT>(cy - half_h), static_cast<INT>(cx + half_w),
                static_cast<INT>(cy + half_h)};
}

// An 8 by 8 square round the middle of the client area, turned into screen coordinates because the
// frames are drawn on the screen DC.
RECT zoom_start(HWND zoomer) {
    RECT client;
    GetClientRect(zoomer, &client);
    POINT centre{static_cast<INT>(client.right / 2), static_cast<INT>(client.bottom / 2)};
    ClientToScreen(zoomer, &centre);
    return RECT{static_cast<INT>(centre.x - 4), static_cast<INT>(centre.y - 4), static_cast<INT>(centre.x + 4),
                static_cast<INT>(centre.y + 4)};
}

void add_peer_program(winsys::modules::ModuleRegistry& registry, Journal& journal) {
    winsys::modules::ModuleDefinition program;
    program.name = "PEER";
    program.file_name = "PEER.EXE";
    program.kind = winsys::modules::ModuleKind::program;
    program.win_main = &peer_main;
    program.resources = {peer_resources, peer_resources_size};
    // The journal is captured by reference and must outlive the registry's use of this function.
    // Each call makes a new state.
    program.make_state = [&journal] { return std::make_unique<PeerState>(journal); };
    if (!registry.add(std::move(program))) throw std::runtime_error("PEER refused");
}

} // namespace ordano::scenarios
