// The scripted driver's engine, usable from C++ tests as it is from scripts:
// acts on a booted machine as a user would (starts programs, moves and
// clicks the mouse, presses keys), lets the tasks run until the machine is
// idle, moves the virtual clock, reads the window tree and takes
// screenshots. Runs on the host thread with the machine's host context.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "winsys/display/cursor_overlay.h"
#include "winsys/display/screen.h"
#include "winsys/driver/key_chords.h"
#include "winsys/base/context/result.h"
#include "winsys/base/context/task_context.h"
#include "winsys/machine/machine.h"
#include "winsys/user/msgbox/message_boxes.h"
#include "winsys/user/nonclient/window_manager.h"

namespace winsys::driver {

struct WindowInfo {
    HWND handle = 0;
    int depth = 0; // 0 for top-level windows
    std::string class_name;
    std::string title;
    RECT rect{};   // screen coordinates
    bool visible = false;
    bool enabled = false;
    bool active = false;
    HWND owner = 0;
    HTASK task = 0;
    std::string task_name;
};

struct DriverOptions {
    // How long wait-idle lets the tasks run before it gives up (host time).
    std::chrono::milliseconds idle_cap{10000};
};

using Outcome = Status<std::string>;

class Driver {
  public:
    Driver(Machine& machine, display::Screen& screen, DriverOptions options = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    Machine& machine() { return machine_; }

    // WinExec(command_line, SW_SHOW), then runs until idle.
    Outcome start(const std::string& command_line);
    // Runs the tasks until none is runnable, none has a message queued and no
    // timer is due now; the clock does not move. Fails after the cap, naming
    // the tasks still busy.
    Outcome wait_idle();
    // Moves the virtual clock on, delivering the timers due on the way in order.
    Outcome advance(std::uint32_t milliseconds);

    // Mouse input in screen coordinates; each runs until idle after.
    Outcome click(int x, int y);
    Outcome double_click(int x, int y);
    Outcome right_click(int x, int y);
    Outcome drag(int x1, int y1, int x2, int y2);
    // In the client coordinates of the top-level window named by title or class.
    Outcome click_in(std::string_view window, int x, int y);
    Outcome double_click_in(std::string_view window, int x, int y);

    // The left button alone, for the moves between its press and release;
    // screen coordinates, or a top-level window's client coordinates.
    Outcome mouse_down(int x, int y);
    Outcome mouse_move(int x, int y);
    Outcome mouse_up(int x, int y);
    Outcome mouse_down_in(std::string_view window, int x, int y);
    Outcome mouse_move_in(std::string_view window, int x, int y);
    Outcome mouse_up_in(std::string_view window, int x, int y);

    // Holds one key ("shift", "ctrl", "alt", any key name of `key`) down
    // across what follows: clicks and the mouse pieces carry it, and chords
    // struck meanwhile leave it down.
    Outcome key_down(std::string_view key);
    // Lets a held key come up; fails naming the keys held when it is not.
    Outcome key_up(std::string_view key);
    // The keys held, in the order pressed, by the names they were given.
    std::vector<std::string> held_keys() const;
    // Every held key comes up, the last pressed first, and a left button
    // held by mouse_down: what a script's end does first.
    Outcome release_held();

    // "ctrl+Insert", "alt+f x": chords struck one after another.
    Outcome key(std::string_view keys);
    // The text as key presses to the focus.
    Outcome type(std::string_view text);
    // Clicks the button whose text (without "&", any case) is `text`: of the
    // active message box when one is active, else of the active window.
    Outcome press(std::string_view text);

    // Chooses a menu item of the top-level window `window` by the texts on
    // the way to it ({"File", "Save As..."}), clicking as a user would.
    // "System" as the first text opens the system menu.
    Outcome menu(std::string_view window, const std::vector<std::string>& items);

    // The innermost open message box, if any.
    std::optional<user::msgbox::MessageBoxView> message() const;
    // The `message` line: caption, text (line breaks written \r and \n) and buttons.
    Outcome describe_message(std::string& line) const;
    // Holds when the open box's text contains `text`, line breaks read as blanks.
    Outcome expect_message(std::string_view text) const;
    // The MessageBeep calls since the last call (types as passed), oldest first.
    std::vector<UINT> take_beeps();
    // The `beeps` line for them: "beeps: none" or "beeps: MB_ICONHAND, -1".
    std::string describe_beeps();

    std::vector<WindowInfo> windows() const;
    // The `windows` listing: one line per window, children indented.
    std::string describe_windows() const;
    // The visible top-level window whose title or class is `name` (without
    // regard to case), top of the Z-order first; else any such window.
    std::optional<HWND> find_window(std::string_view name) const;

    // The whole screen, or one top-level window, as a PNG on the host.
    Outcome screenshot(const std::filesystem::path& file, std::string_view window = {});
    // The same with the cursor drawn at the mouse position.
    Outcome screenshot_with_cursor(const std::filesystem::path& file, std::string_view window = {});

    // The cursor as shown: a system cursor by its IDC name ("IDC_ARROW"), a
    // module's by the module and the id or name it was loaded by
    // ("NOTEPAD 10"), "hidden" while the show count is below 0, "none"
    // after SetCursor(NULL).
    std::string cursor() const;
    // What the screen draws over the framebuffer: nothing when hidden or none.
    std::optional<display::CursorOverlay> cursor_overlay();

    // ExitWindows as a program calls it: false when a window refused.
    bool exit_windows();
    // Ends every task at once, without asking.
    void quit();
    bool session_over() const { return session_over_; }

    // Shows what changed on the screen, and the cursor where the mouse is.
    void present();

  private:
    Outcome feed(const std::function<void(user::WindowSystem&)>& event);
    Outcome mouse_clicks(POINT at, user::MouseButton button, int clicks);
    Outcome strike(const std::vector<KeyChord>& chords);
    Outcome in_window(std::string_view window, int x, int y, int clicks);
    // A top-level window's client point on the screen.
    Result<POINT, std::string> client_point(std::string_view window, int x, int y) const;
    Outcome left_button(POINT at, bool down);
    Outcome post_key(UINT vk, bool down);
    bool held(UINT vk) const;
    Outcome left_button_free(std::string_view what) const;
    Outcome write_screen(const gdi::Framebuffer& framebuffer, const std::filesystem::path& file,
                         std::string_view window);
    Outcome press_in_box(std::string_view text);
    Outcome press_in_window(std::string_view text);
    std::string busy_tasks() const;
    std::string task_name(HTASK task) const;

    Machine& machine_;
    display::Screen& screen_;
    DriverOptions options_;
    kernel::ScopedTaskContext host_scope_;
    bool session_over_ = false;
    std::size_t beeps_taken_ = 0;
    struct HeldKey {
        UINT vk;
        std::string name;
    };
    std::vector<HeldKey> held_;
    bool left_down_ = false; // by mouse_down
    // The cursor the screen was last told of (0 while hidden) and where.
    struct CursorSeen {
        HCURSOR cursor;
        POINT at;
        bool operator==(const CursorSeen& o) const { return cursor == o.cursor && at.x == o.at.x && at.y == o.at.y; }
    };
    std::optional<CursorSeen> cursor_seen_;
    // The picture of the cursor last shown, decoded once per cursor.
    HCURSOR picture_of_ = 0;
    std::optional<resources::IconImage> picture_;
};

} // namespace winsys::driver
