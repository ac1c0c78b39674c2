/*
 * Parses a driver script into a list of commands, one per line, and checks arguments before
 * anything is handed back. Each line is cut into its command word and the rest; the word is looked
 * up in a table, and its kind selects the parser for the rest. Those parsers fill in a command's
 * numbers, text, window or items and return an error text on bad input. The line number is put
 * before that error, and the first error ends the parse without a partial list. Pieces of a line
 * are views into the script text until they are copied into a command.
 */
#include "winsys/driver/script_command.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "winsys/driver/key_chords.h"

namespace winsys::driver {

namespace {

// Read in both directions: parse_script goes from name to kind, command_name from kind to name. A
// new command needs an entry here and a case in parse_line.
struct Spelling {
    CommandKind kind;
    std::string_view name;
};

constexpr std::array kSpellings{
    Spelling{CommandKind::start, "start"},
    Spelling{CommandKind::wait_idle, "wait-idle"},
    Spelling{CommandKind::advance, "advance"},
    Spelling{CommandKind::click, "click"},
    Spelling{CommandKind::double_click, "double-click"},
    Spelling{CommandKind::right_click, "right-click"},
    Spelling{CommandKind::drag, "drag"},
    Spelling{CommandKind::click_in, "click-in"},
    Spelling{CommandKind::double_click_in, "double-click-in"},
    Spelling{CommandKind::mouse_down, "mouse-down"},
    Spelling{CommandKind::mouse_move, "mouse-move"},
    Spelling{CommandKind::mouse_up, "mouse-up"},
    Spelling{CommandKind::mouse_down_in, "mouse-down-in"},
    Spelling{CommandKind::mouse_move_in, "mouse-move-in"},
    Spelling{CommandKind::mouse_up_in, "mouse-up-in"},
    Spelling{CommandKind::key, "key"},
    Spelling{CommandKind::key_down, "key-down"},
    Spelling{CommandKind::key_up, "key-up"},
    Spelling{CommandKind::type, "type"},
    Spelling{CommandKind::menu, "menu"},
    Spelling{CommandKind::press, "press"},
    Spelling{CommandKind::windows, "windows"},
    Spelling{CommandKind::message, "message"},
    Spelling{CommandKind::expect_window, "expect-window"},
    Spelling{CommandKind::expect_no_window, "expect-no-window"},
    Spelling{CommandKind::expect_message, "expect-message"},
    Spelling{CommandKind::beeps, "beeps"},
    Spelling{CommandKind::screenshot, "screenshot"},
    Spelling{CommandKind::screenshot_with_cursor, "screenshot-with-cursor"},
    Spelling{CommandKind::cursor, "cursor"},
    Spelling{CommandKind::exit_windows, "exit-windows"},
    Spelling{CommandKind::quit, "quit"},
};

// Counting '\r' as a blank lets scripts with CRLF line ends parse like those with LF.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// The words are views into `s`, not copies; with_window_and_point depends on that to find where a
// word stands in its line.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    for (;;) {
        s = trim(s);
        if (s.empty()) return out;
        std::size_t end = 0;
        while (end < s.size() && !is_blank(s[end])) ++end;
        out.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
}

using Parsed = Result<ScriptCommand, std::string>;

// Checks the form only: an optional minus and at least one digit. Size is left to number().
bool is_whole_number(std::string_view word) {
    if (!word.empty() && word.front() == '-') word.remove_prefix(1);
    if (word.empty()) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    return true;
}

// A whole number of at most `largest` in size, either way.
Result<int, std::string> number(std::string_view word, long long largest = 0x7FFFFFFF) {
    // Wider than the int returned, so a value such as 3000000000 is read in full and then reported
    // as too large.
    long long value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Parsing must use up the whole word, so "12px" fails here. On overflow from_chars still moves
    // past all the digits, which lets a very long number through to the "too large" message.
    if (end != word.data() + word.size() || (error != std::errc{} && error != std::errc::result_out_of_range))
        return fail("not a whole number: " + std::string(word));
    if (error == std::errc::result_out_of_range || value > largest || value < -largest)
        return fail(std::string(word) + " is too large");
    return static_cast<int>(value);
}

// Points of the screen: inside it. Points of a window's client area are
// checked against the screen's size only, since the window is not known yet.
Result<int, std::string> coordinate(std::string_view word, int size, bool on_screen) {
    auto value = number(word);
    if (!value) return value;
    // With a size of 640, a screen point may run from 0 to 639 and a client point from -639 to
    // 639.
    if (on_screen ? (*value < 0 || *value >= size) : (*value <= -size || *value >= size))
        return fail(std::string(word) + " is outside the screen (" + (on_screen ? "0 to " : "within ") +
                    std::to_string(size - 1) + ")");
    return value;
}

// A window name may be given in double quotes (to hold leading blanks or to
// be empty-proof); otherwise it is the text as written.
std::string unquote(std::string_view s) {
    // Blanks outside the quotes are dropped and those inside are kept. A single quote mark on its
    // own stays as text, because two characters are needed to make a pair.
    s = trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return std::string(s);
}

// Exactly `count` screen coordinates (x, y, x, y...) after the command word.
Parsed with_points(ScriptCommand command, std::string_view rest, std::size_t count, std::string_view usage,
                   const ScriptLimits& limits) {
    auto parts = words(rest);
    if (parts.size() != count) return fail(std::string("usage: ") + std::string(usage));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Even positions are x and are checked against the width, odd ones are y and checked
        // against the height.
        auto value = coordinate(parts[i], i % 2 == 0 ? limits.screen_width : limits.screen_height, true);
        if (!value) return fail(value.error());
        command.numbers.push_back(*value);
    }
    return command;
}

// WINDOW X Y: the window name is everything before the last two numbers.
Parsed with_window_and_point(ScriptCommand command, std::string_view rest, std::string_view usage,
                             const ScriptLimits& limits) {
    auto parts = words(rest);
    if (parts.size() < 3) return fail(std::string("usage: ") + std::string(usage));
    const std::string_view x_word = parts[parts.size() - 2];
    const std::string_view y_word = parts.back();
    // Only the form is tested here, so a line that lacks its numbers gets the usage text, while a
    // number out of range gets the more exact message from coordinate().
    if (!is_whole_number(x_word) || !is_whole_number(y_word)) return fail(std::string("usage: ") + std::string(usage));
    // x_word points into `rest`, so the difference of the two pointers is its offset. For "Game 2
    // 10 20" the name is "Game 2 ", which unquote trims, and the point is (10, 20).
    std::string_view name = rest.substr(0, static_cast<std::size_t>(x_word.data() - rest.data()));
    command.window = unquote(name);
    // Also catches a name given as an empty pair of quotes.
    if (command.window.empty()) return fail(std::string("usage: ") + std::string(usage));
    auto x = coordinate(x_word, limits.screen_width, false);
    if (!x) return fail(x.error());
    auto y = coordinate(y_word, limits.screen_height, false);
    if (!y) return fail(y.error());
    command.numbers = {*x, *y};
    return command;
}

// Takes the rest of the line as one text, trimmed at both ends; quotes in it are kept, unlike in a
// window name.
Parsed with_text(ScriptCommand command, std::string_view rest, std::string_view usage) {
    if (trim(rest).empty()) return fail(std::string("usage: ") + std::string(usage));
    command.text = std::string(trim(rest));
    return command;
}

Parsed with_window(ScriptCommand command, std::string_view rest, std::string_view usage) {
    command.window = unquote(rest);
    if (command.window.empty()) return fail(std::string("usage: ") + std::string(usage));
    return command;
}

Parsed with_nothing(ScriptCommand command, std::string_view rest) {
    if (!trim(rest).empty()) return fail(std::string(command_name(command.kind)) + " takes nothing after it");
    return command;
}

// Splits at each ">" and unquotes every piece, so blanks around the sign do not count. "Notes >
// File > Open" gives the window "Notes" and the items "File" and "Open".
Parsed parse_menu(ScriptCommand command, std::string_view rest) {
    std::vector<std::string> parts;
    for (;;) {
        std::size_t at = rest.find('>');
        parts.push_back(unquote(rest.substr(0, at)));
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + 1);
    }
    // A line without ">" yields a single piece and fails on the count; an empty piece anywhere
    // fails as well.
    for (const auto& part : parts)
        if (part.empty() || parts.size() < 2) return fail("usage: menu WINDOW > ITEM [> ITEM ...]");
    command.window = parts.front();
    command.items.assign(parts.begin() + 1, parts.end());
    return command;
}

// The file name ends at the first blank unless it is in double quotes; what follows is the window
// name.
Parsed parse_screenshot(ScriptCommand command, std::string_view rest) {
    const std::string usage = "usage: " + std::string(command_name(command.kind)) + " FILE [WINDOW]";
    rest = trim(rest);
    if (rest.empty()) return fail(usage);
    std::size_t end = 0;
    if (rest.front() == '"') {
        end = rest.find('"', 1);
        if (end == std::string_view::npos) return fail("the file name's quote is not closed");
        command.text = std::string(rest.substr(1, end - 1));
        // Steps over the closing quote so that it does not become part of the window name.
        ++end;
    } else {
        while (end < rest.size() && !is_blank(rest[end])) ++end;
        command.text = std::string(rest.substr(0, end));
    }
    if (command.text.empty()) return fail(usage);
    // The window is optional, and an empty name here means none was given.
    command.window = unquote(rest.substr(end));
    return command;
}

Parsed parse_advance(ScriptCommand command, std::string_view rest) {
    auto parts = words(rest);
    if (parts.size() != 1) return fail(std::string("usage: advance MS"));
    // The limit applies to both signs, so -5 passes here and is refused by the test for negative
    // times below.
    auto ms = number(parts[0], kMaxAdvance);
    if (!ms) return fail("advance: " + ms.error() + " (at most " + std::to_string(kMaxAdvance) + " ms)");
    if (*ms < 0) return fail(std::string("advance takes a time of 0 or more milliseconds"));
    command.numbers = {*ms};
    return command;
}

// The chords are parsed only to check them and are then dropped; the command carries the text. A
// misspelt key is thus reported with its line while the script is being parsed.
Parsed parse_keys(ScriptCommand command, std::string_view rest) {
    auto parsed = with_text(std::move(command), rest, "key KEYS");
    if (!parsed) return parsed;
    if (auto chords = parse_key_chords(parsed->text); !chords) return fail(chords.error());
    return parsed;
}

// One key, held or let up: a name `key` knows, without modifiers.
Parsed parse_held_key(ScriptCommand command, std::string_view rest) {
    const std::string usage = "usage: " + std::string(command_name(command.kind)) + " KEY";
    auto parts = words(rest);
    if (parts.size() != 1) return fail(usage);
    auto chord = parse_key_chord(parts[0]);
    if (!chord) return fail(chord.error());
    // "ctrl" alone is accepted, since it parses as a key without modifiers; "ctrl+x" is refused.
    if (!chord->modifiers.empty()) return fail(std::string(command_name(command.kind)) + " takes one key");
    command.text = std::string(parts[0]);
    return command;
}

Parsed parse_type(ScriptCommand command, std::string_view rest) {
    // The text as written after the one blank that follows the command.
    if (rest.empty() || !is_blank(rest.front()) || rest.size() < 2) return fail("usage: type TEXT");
    // Just one blank is removed, so a second one is typed: two blanks before "hi" give " hi". At
    // the end only '\r' is cut, and trailing blanks stay part of the text.
    rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    command.text = std::string(rest);
    // Checks that every character can be typed; the chords themselves are not kept.
    if (auto chords = chords_for_text(command.text); !chords) return fail(chords.error());
    return command;
}

// Sets the kind and line first, since the parsers take the command over by value and some read its
// kind to word their errors.
Parsed parse_line(CommandKind kind, int line, std::string_view rest, const ScriptLimits& limits) {
    ScriptCommand command;
    command.kind = kind;
    command.line = line;
    switch (kind) {
    case CommandKind::start: return with_text(std::move(command), rest, "start COMMAND LINE");
    case CommandKind::advance: return parse_advance(std::move(command), rest);
    case CommandKind::click:
    case CommandKind::double_click:
    case CommandKind::right_click: return with_points(std::move(command), rest, 2, "click X Y", limits);
    case CommandKind::drag: return with_points(std::move(command), rest, 4, "drag X1 Y1 X2 Y2", limits);
    case CommandKind::click_in:
    case CommandKind::double_click_in:
        return with_window_and_point(std::move(command), rest, "click-in WINDOW X Y", limits);
    case CommandKind::mouse_down:
    case CommandKind::mouse_move:
    case CommandKind::mouse_up: {
        const std::string usage = std::string(command_name(kind)) + " X Y";
        return with_points(std::move(command), rest, 2, usage, limits);
    }
    case CommandKind::mouse_down_in:
    case CommandKind::mouse_move_in:
    case CommandKind::mouse_up_in: {
        const std::string usage = std::string(command_name(kind)) + " WINDOW X Y";
        return with_window_and_point(std::move(command), rest, usage, limits);
    }
    case CommandKind::key: return parse_keys(std::move(command), rest);
    case CommandKind::key_down:
    case CommandKind::key_up: return parse_held_key(std::move(command), rest);
    case CommandKind::type: return parse_type(std::move(command), rest);
    case CommandKind::menu: return parse_menu(std::move(command), rest);
    case CommandKind::press: return with_text(std::move(command), rest, "press TEXT");
    case CommandKind::expect_message: return with_text(std::move(command), rest, "expect-message TEXT");
    case CommandKind::expect_window:
    case CommandKind::expect_no_window: return with_window(std::move(command), rest, "expect-window WINDOW");
    case CommandKind::screenshot:
    case CommandKind::screenshot_with_cursor: return parse_screenshot(std::move(command), rest);
    case CommandKind::wait_idle:
    case CommandKind::windows:
    case CommandKind::message:
    case CommandKind::beeps:
    case CommandKind::cursor:
    case CommandKind::exit_windows:
    case CommandKind::quit: return with_nothing(std::move(command), rest);
    }
    // Reached only for a kind that has no case above.
    return fail(std::string("unknown command"));
}

} // namespace

// Gives "?" for a kind missing from the table.
std::string_view command_name(CommandKind kind) {
    for (const auto& spelling : kSpellings)
        if (spelling.kind == kind) return spelling.name;
    return "?";
}

// Blank lines and lines starting with '#' yield no command but are counted, so line numbers in
// errors match the script. An empty script gives an empty list.
Result<std::vector<ScriptCommand>, std::string> parse_script(std::string_view text, ScriptLimits limits) {
    std::vector<ScriptCommand> commands;
    int line_number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its newline; the remaining text is then used up whole.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++line_number;
        // Only leading blanks are removed, because trailing ones belong to the text of a `type`
        // command.
        std::string_view content = line;
        while (!content.empty() && is_blank(content.front())) content.remove_prefix(1);
        // The trimmed test comes first, so front() is not called on an empty line.
        if (trim(content).empty() || content.front() == '#') continue;
        std::size_t word_end = 0;
        while (word_end < content.size() && !is_blank(content[word_end])) ++word_end;
        std::string_view word = content.substr(0, word_end);
        const Spelling* found = nullptr;
        for (const auto& spelling : kSpellings)
            if (spelling.name == word) found = &spelling;
        const std::string where = std::to_string(line_number) + ": ";
        if (found == nullptr) return fail(where + "unknown command \"" + std::string(word) + "\"");
        // The rest is passed with its leading blank, which parse_type needs in order to tell the
        // separator from the text.
        auto parsed = parse_line(found->kind, line_number, content.substr(word_end), limits);
        if (!parsed) return fail(where + parsed.error());
        commands.push_back(std::move(*parsed));
    }
    return commands;
}

} // namespace winsys::driver
