// The driver's pieces of mouse and key input that span lines: the left
// button pressed, moved and released on its own, and keys held down across
// the commands that follow.
#include <algorithm>
#include <cctype>

#include "winsys/display/virtual_keys.h"
#include "winsys/driver/driver.h"

namespace winsys::driver {

namespace {

// The cast to unsigned char keeps bytes of 0x80 and above from reaching std::tolower as negative
// values, for which its behaviour is undefined.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

POINT point(int x, int y) { return POINT{static_cast<INT>(x), static_cast<INT>(y)}; }

} // namespace

bool Driver::held(UINT vk) const {
    return std::any_of(held_.begin(), held_.end(), [vk](const HeldKey& k) { return k.vk == vk; });
}

// The names come in the order the keys went down, in lower case, as key_down stored them.
std::vector<std::string> Driver::held_keys() const {
    std::vector<std::string> names;
    for (const HeldKey& k : held_) names.push_back(k.name);
    return names;
}

// Succeeds only while left_down_ is false; `what` opens the error text, so the message says which
// command was refused.
Outcome Driver::left_button_free(std::string_view what) const {
    if (!left_down_) return {};
    return fail(std::string(what) + ": the left button is down (mouse-down): let it up first with mouse-up");
}

// Shared by the press and release commands. A press needs the button up and a release needs it
// down; otherwise nothing is fed and left_down_ stays as it was.
Outcome Driver::left_button(POINT at, bool down) {
    if (down) {
        if (left_down_) return fail(std::string("mouse-down: the left button is down already"));
        // A press of its own is never the second half of a double click.
        machine_.windows().input().state().last_click().valid = false;
    } else if (!left_down_) {
        return fail(std::string("mouse-up: the left button is not down (mouse-down first)"));
    }
    // The new state is recorded before any input is fed, so it stands even when one of the feeds
    // below returns an error.
    left_down_ = down;
    // The hand moves there first, unless it is there: a move to where the
    // mouse is would be a WM_MOUSEMOVE no mouse makes.
    const POINT now = machine_.windows().input().state().cursor_pos();
    // With the mouse at (10, 10), a release at (40, 10) feeds a move and then the button event; a
    // release at (10, 10) feeds the button event alone. If the move fails, the button event is not
    // posted.
    if (now.x != at.x || now.y != at.y)
        if (auto moved = feed([&](user::WindowSystem& w) { w.input().post_mouse_move(at); }); !moved) return moved;
    return feed([&](user::WindowSystem& w) { w.input().post_mouse_button(user::MouseButton::left, down, at); });
}

Outcome Driver::mouse_down(int x, int y) { return left_button(point(x, y), true); }
Outcome Driver::mouse_up(int x, int y) { return left_button(point(x, y), false); }
Outcome Driver::mouse_move(int x, int y) {
    return feed([&](user::WindowSystem& w) { w.input().post_mouse_move(point(x, y)); });
}

Outcome Driver::mouse_down_in(std::string_view window, int x, int y) {
    auto at = client_point(window, x, y);
    return at ? left_button(*at, true) : fail("mouse-down-in: " + at.error());
}
Outcome Driver::mouse_up_in(std::string_view window, int x, int y) {
    auto at = client_point(window, x, y);
    return at ? left_button(*at, false) : fail("mouse-up-in: " + at.error());
}
Outcome Driver::mouse_move_in(std::string_view window, int x, int y) {
    auto at = client_point(window, x, y);
    if (!at) return fail("mouse-move-in: " + at.error());
    return feed([&](user::WindowSystem& w) { w.input().post_mouse_move(*at); });
}

// A key without an entry in the keyboard table is posted with scan code 0.
Outcome Driver::post_key(UINT vk, bool down) {
    return feed([&](user::WindowSystem& w) {
        const auto mapping = display::key_for_virtual_key(vk);
        w.input().post_key(static_cast<WORD>(vk), down, mapping ? mapping->scan_code : 0);
    });
}

// A lone "ctrl" parses as the struck key with no modifiers, so it can be held; "ctrl+x" has a
// modifier and is refused. On success the chord has one key, so front() is valid.
Outcome Driver::key_down(std::string_view key) {
    auto chord = parse_key_chord(key);
    if (!chord) return fail("key-down: " + chord.error());
    if (!chord->modifiers.empty()) return fail("key-down: one key at a time (key-down ctrl, then key-down x)");
    const UINT vk = chord->keys.front();
    if (held(vk)) return fail("key-down: " + lower(key) + " is held already");
    held_.push_back(HeldKey{vk, lower(key)});
    return post_key(vk, true);
}

// Keys are matched by virtual key, not by spelling, so "control" lets up what "ctrl" pressed.
Outcome Driver::key_up(std::string_view key) {
    auto chord = parse_key_chord(key);
    if (!chord) return fail("key-up: " + chord.error());
    // A chord with modifiers becomes 0, a value key_down never stores, and so ends in the "is not
    // held" error below.
    const UINT vk = chord->modifiers.empty() ? chord->keys.front() : 0;
    const auto it = std::find_if(held_.begin(), held_.end(), [vk](const HeldKey& k) { return k.vk == vk; });
    if (it == held_.end()) {
        std::string names;
        for (const HeldKey& k : held_) names += (names.empty() ? "" : ", ") + k.name;
        return fail("key-up: " + lower(key) + " is not held (" + (names.empty() ? "no key is" : names + " held") +
                    ")");
    }
    held_.erase(it);
    return post_key(vk, false);
}

// Lets up everything still held: keys first, the last pressed first, then the left button. Once
// the session is over the records are only cleared, and no input is fed.
Outcome Driver::release_held() {
    if (session_over_) {
        held_.clear();
        left_down_ = false;
        return {};
    }
    // Each key leaves the list before its release is posted, so an error returns with only the
    // keys not yet tried still in held_.
    while (!held_.empty()) {
        const UINT vk = held_.back().vk;
        held_.pop_back();
        if (auto up = post_key(vk, false); !up) return up;
    }
    // Passing the mouse's present position makes left_button skip its move and feed just the
    // release.
    if (left_down_) return left_button(machine_.windows().input().state().cursor_pos(), false);
    return {};
}

} // namespace winsys::driver
