// The driver's commands for menus, buttons and message boxes.
#include <cstdio>

#include "winsys/driver/driver.h"
#include "winsys/driver/shown_text.h"
#include "winsys/user/menus/menu_driver.h"
#include "winsys/user/msgbox/message_box_api.h"
#include "winsys/user/window_class.h"

namespace winsys::driver {

namespace {

// Known types print as their constants, and 0xFFFF prints as -1, the value as callers write it.
// Anything else prints in hexadecimal, so 0x50 gives "0x0050".
std::string beep_name(UINT type) {
    switch (type) {
    case 0xFFFF: return "-1";
    case MB_OK: return "MB_OK";
    case MB_ICONHAND: return "MB_ICONHAND";
    case MB_ICONQUESTION: return "MB_ICONQUESTION";
    case MB_ICONEXCLAMATION: return "MB_ICONEXCLAMATION";
    case MB_ICONASTERISK: return "MB_ICONASTERISK";
    default: break;
    }
    // "0x" with four digits and the terminator takes seven of the eight bytes; snprintf cuts off
    // what would not fit.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%04X", static_cast<unsigned>(type));
    return buffer;
}

std::string listing(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) out += (out.empty() ? "" : ", ") + in_quotes(t);
    return out.empty() ? "none" : out;
}

} // namespace

// A message box gets the press only when it is itself the active window; otherwise the buttons
// inside the active window are searched.
Outcome Driver::press(std::string_view text) {
    const HWND active = machine_.windows().activation().active();
    if (active == 0) return fail(std::string("press: no window is active"));
    const auto box = message();
    if (box && box->window == active) return press_in_box(text);
    return press_in_window(text);
}

// A box must be open when this is called: the error path reads message() again for the list of
// buttons. The last click is forgotten first, so that it cannot pair with this press as a double
// click.
Outcome Driver::press_in_box(std::string_view text) {
    machine_.windows().input().state().last_click().valid = false;
    if (!machine_.message_boxes().press(text))
        return fail("press: no button \"" + std::string(text) + "\" in the message box (buttons: " +
                    listing(message()->buttons) + ")");
    return wait_idle();
}

// Looks through the windows below the active one for those of class "button" and compares their
// labels without the mnemonic marks. The first visible match is clicked. Labels passed over,
// hidden matches included, are collected for the error text.
Outcome Driver::press_in_window(std::string_view text) {
    const user::WindowTree& tree = machine_.windows().tree();
    const HWND active = machine_.windows().activation().active();
    std::vector<std::string> seen;
    for (HWND h : tree.descendants_and_self(active)) {
        const user::Window* w = tree.find(h);
        if (h == active || w == nullptr || w->window_class == nullptr || !same_text(w->window_class->name, "button"))
            continue;
        const std::string label = without_mnemonics(w->text);
        if (same_text(label, text) && tree.is_visible(h)) {
            // The click goes to the middle of the button in screen coordinates: edges at 100 and
            // 180 give x = 140.
            const RECT r = tree.screen_rect(h);
            return click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        }
        seen.push_back(label);
    }
    return fail("press: no button \"" + std::string(text) + "\" in the active window (buttons: " + listing(seen) +
                ")");
}

// Opens with one settle of its own, so that work already pending is done before the menu is
// touched, then hands the same step to choose_menu_item as a callback.
Outcome Driver::menu(std::string_view window, const std::vector<std::string>& items) {
    if (session_over_) return fail(std::string("menu: the session has ended"));
    auto hwnd = find_window(window);
    if (!hwnd) return fail("menu: no window \"" + std::string(window) + "\"");
    // Each click is a click of its own, never the second half of the one before.
    Outcome settled;
    // Keeps the first failure: `settled` is overwritten only while it still holds success, so a
    // later wait cannot hide an earlier error.
    const auto settle = [this, &settled] {
        machine_.windows().input().state().last_click().valid = false;
        if (auto idle = wait_idle(); !idle && settled) settled = idle;
    };
    settle();
    if (!settled) return settled;
    auto chosen = user::menus::choose_menu_item(machine_.menus(), *hwnd, items, settle);
    // A failed wait takes precedence over whatever choose_menu_item returned.
    if (!settled) return settled;
    return chosen;
}

std::optional<user::msgbox::MessageBoxView> Driver::message() const {
    return machine_.message_boxes().active_box();
}

// `line` is written only when a box is open; on failure it keeps what the caller had in it.
Outcome Driver::describe_message(std::string& line) const {
    const auto box = message();
    if (!box) return fail(std::string("message: no message box is open"));
    line = "message caption " + in_quotes(box->caption) + " text " + in_quotes(box->text) + " buttons";
    for (const std::string& b : box->buttons) line += " " + in_quotes(b);
    line += "\n";
    return {};
}

// The expected text may be any part of the box's text. Both pass through breaks_as_blanks before
// they are compared, and the error quotes the box's text and caption as they are.
Outcome Driver::expect_message(std::string_view text) const {
    const auto box = message();
    const std::string expected = "expected a message box saying " + in_quotes(text);
    if (!box) return fail(expected + "; there was no message box");
    if (breaks_as_blanks(box->text).find(breaks_as_blanks(text)) != std::string::npos) return {};
    return fail(expected + "; there was " + in_quotes(box->text) + " (caption " + in_quotes(box->caption) + ")");
}

// The message box layer keeps a growing list, and beeps_taken_ counts how many of its entries were
// handed out already. With 5 beeps listed and 3 taken, this returns the last 2 and sets the count
// to 5.
std::vector<UINT> Driver::take_beeps() {
    const std::vector<UINT>& all = machine_.message_boxes().beeps();
    // The min keeps the start iterator within the list should it ever be shorter than the count.
    std::vector<UINT> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(beeps_taken_, all.size())), all.end());
    beeps_taken_ = all.size();
    return fresh;
}

// Reporting uses the beeps up: a second call with no new beep in between gives "beeps: none". Two
// fresh ones read like "beeps: MB_OK, -1".
std::string Driver::describe_beeps() {
    std::string line = "beeps:";
    const std::vector<UINT> fresh = take_beeps();
    for (std::size_t i = 0; i < fresh.size(); ++i) line += (i == 0 ? " " : ", ") + beep_name(fresh[i]);
    return line + (fresh.empty() ? " none\n" : "\n");
}

} // namespace winsys::driver
