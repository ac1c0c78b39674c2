/*
 * Executes parsed script commands one after another against a Driver and turns the results into an
 * exit code. run_script owns the loop: it refuses a line once the session is over, hands the
 * command to run_one, presents, and stops at the first failure with the script's line number.
 * run_one maps a command kind to its driver call and writes listings to the same stream as the
 * errors. Held keys are released only after the whole list has succeeded.
 */
#include "winsys/driver/script_runner.h"

namespace winsys::driver {

namespace {

// Builds the "what was there" half of a failed expectation. Only windows at depth 0 count, and an
// untitled one is named by its class: a window titled Main and an untitled one of class Popup give
// "Main", "Popup", quotes included.
std::string titles_of_top_levels(const Driver& driver) {
    std::string text;
    for (const WindowInfo& w : driver.windows()) {
        if (w.depth != 0) continue;
        text += (text.empty() ? "" : ", ") + ("\"" + (w.title.empty() ? w.class_name : w.title) + "\"");
    }
    return text.empty() ? "no window" : text;
}

// The numbers are indexed without a size check, so a command must already carry what its case
// reads: one for advance, four for drag, two for the mouse positions.
Outcome run_one(const ScriptCommand& c, Driver& driver, std::ostream& out) {
    const auto& n = c.numbers;
    switch (c.kind) {
    case CommandKind::start: return driver.start(c.text);
    case CommandKind::wait_idle: return driver.wait_idle();
    case CommandKind::advance: return driver.advance(static_cast<std::uint32_t>(n[0]));
    case CommandKind::click: return driver.click(n[0], n[1]);
    case CommandKind::double_click: return driver.double_click(n[0], n[1]);
    case CommandKind::right_click: return driver.right_click(n[0], n[1]);
    case CommandKind::drag: return driver.drag(n[0], n[1], n[2], n[3]);
    case CommandKind::click_in: return driver.click_in(c.window, n[0], n[1]);
    case CommandKind::double_click_in: return driver.double_click_in(c.window, n[0], n[1]);
    case CommandKind::mouse_down: return driver.mouse_down(n[0], n[1]);
    case CommandKind::mouse_move: return driver.mouse_move(n[0], n[1]);
    case CommandKind::mouse_up: return driver.mouse_up(n[0], n[1]);
    case CommandKind::mouse_down_in: return driver.mouse_down_in(c.window, n[0], n[1]);
    case CommandKind::mouse_move_in: return driver.mouse_move_in(c.window, n[0], n[1]);
    case CommandKind::mouse_up_in: return driver.mouse_up_in(c.window, n[0], n[1]);
    case CommandKind::key: return driver.key(c.text);
    case CommandKind::key_down: return driver.key_down(c.text);
    case CommandKind::key_up: return driver.key_up(c.text);
    case CommandKind::type: return driver.type(c.text);
    case CommandKind::press: return driver.press(c.text);
    case CommandKind::menu: return driver.menu(c.window, c.items);
    case CommandKind::message: {
        std::string line;
        Outcome read = driver.describe_message(line);
        // Printed before the outcome is returned, so any text the driver filled in appears ahead
        // of the error line.
        out << line;
        return read;
    }
    case CommandKind::expect_message: return driver.expect_message(c.text);
    case CommandKind::beeps: out << driver.describe_beeps(); return {};
    case CommandKind::windows: out << driver.describe_windows(); return {};
    case CommandKind::expect_window:
        if (driver.find_window(c.window)) return {};
        return fail("expected a window \"" + c.window + "\"; there was " + titles_of_top_levels(driver));
    case CommandKind::expect_no_window:
        if (!driver.find_window(c.window)) return {};
        return fail("expected no window \"" + c.window + "\"; there was one: " + titles_of_top_levels(driver));
    case CommandKind::screenshot: return driver.screenshot(c.text, c.window);
    case CommandKind::screenshot_with_cursor: return driver.screenshot_with_cursor(c.text, c.window);
    case CommandKind::cursor: out << "cursor: " << driver.cursor() << "\n"; return {};
    case CommandKind::exit_windows:
        // A refusal is reported but is not a failure; the script goes on with its next line.
        if (!driver.exit_windows()) out << "exit-windows: a window refused to end the session\n";
        return {};
    case CommandKind::quit: driver.quit(); return {};
    }
    return fail(std::string("unknown command"));
}

} // namespace

int run_script(const std::vector<ScriptCommand>& commands, Driver& driver, std::ostream& out) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const ScriptCommand& command = commands[i];
        // Tested before a command and not after it, so a script whose last line ends the session
        // is not faulted for that.
        if (driver.session_over()) {
            out << "line " << command.line << ": " << command_name(command.kind)
                << ": the session ended before this line\n";
            return 1;
        }
        Outcome outcome = run_one(command, driver, out);
        // Runs after a failed command too, ahead of the error report.
        driver.present();
        if (!outcome) {
            out << "line " << command.line << ": " << outcome.error() << "\n";
            return 1;
        }
    }
    // Keys still held come up first, before the session ends.
    if (Outcome released = driver.release_held(); !released) {
        // No single line is to blame here, so the message names the end of the script instead.
        out << "end of the script: " << released.error() << "\n";
        return 1;
    }
    return 0;
}

} // namespace winsys::driver
