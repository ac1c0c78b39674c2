// One line of a driver script, parsed. The script language is described in
// docs/script-language.md; parsing is separate from running so a malformed
// script is refused before anything happens on the machine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "winsys/base/context/result.h"

namespace winsys::driver {

enum class CommandKind {
    start,
    wait_idle,
    advance,
    click,
    double_click,
    right_click,
    drag,
    click_in,
    double_click_in,
    mouse_down,
    mouse_move,
    mouse_up,
    mouse_down_in,
    mouse_move_in,
    mouse_up_in,
    key,
    key_down,
    key_up,
    type,
    menu,
    press,
    windows,
    message,
    expect_window,
    expect_no_window,
    expect_message,
    beeps,
    screenshot,
    screenshot_with_cursor,
    cursor,
    exit_windows,
    quit,
};

struct ScriptCommand {
    CommandKind kind = CommandKind::wait_idle;
    int line = 0;                   // 1-based line in the script
    std::string text;               // start, type, press, key, expect-message; screenshot's file
    std::string window;             // click-in, menu, expect-window, screenshot (may be empty)
    std::vector<int> numbers;       // coordinates, milliseconds
    std::vector<std::string> items; // menu path
};

// What the arguments are checked against when the script is read.
struct ScriptLimits {
    int screen_width = 1024;
    int screen_height = 768;
};

// The longest `advance`, in milliseconds.
inline constexpr long long kMaxAdvance = 0x7FFFFFFF;

// The spelling of a command in a script ("double-click-in").
std::string_view command_name(CommandKind kind);

// Every command of the script, or "LINE: what is wrong" for the first bad
// line: an unknown command, a malformed line, or an argument that could
// only fail when run (an unknown key, a character no key types, a number
// too large, a point outside the screen).
Result<std::vector<ScriptCommand>, std::string> parse_script(std::string_view text, ScriptLimits limits = {});

} // namespace winsys::driver
