/*
 * Turns batch text into word lists in one pass, consuming the text from the front line by line.
 * Each line is trimmed, checked for a label, split into words and tested against the skipped
 * commands; only then are parameters put in. That order means a parameter whose value is REM does
 * not cause its line to be skipped.
 */
#include "winsys/kernel/programs/batch_file.h"

#include "winsys/kernel/modules/module_name.h"
#include "winsys/kernel/programs/command_line.h"

#include <array>

namespace winsys::programs {

namespace {

constexpr std::array<std::string_view, 4> kSkippedCommands{"REM", "ECHO", "CLS", "PAUSE"};

// Inserted text is not scanned again. With parameters {"RUN", "A"}, "%1.TXT" gives "A.TXT", "%12"
// gives "A2" and "%5" gives an empty string; a percent sign before any other character, or at the
// end, stays.
std::string substitute(std::string_view word, std::span<const std::string> parameters) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '%' && i + 1 < word.size()) {
            const char next = word[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (next >= '0' && next <= '9') {
                const auto index = static_cast<std::size_t>(next - '0');
                if (index < parameters.size()) out += parameters[index];
                ++i;
                continue;
            }
        }
        out += word[i];
    }
    return out;
}

} // namespace

std::vector<std::vector<std::string>> read_batch(std::string_view text,
                                                 std::span<const std::string> parameters) {
    std::vector<std::vector<std::string>> commands;
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        // Only one character is removed, so CR LF leaves an empty line behind, which the blank
        // test below drops.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.find('\x1A') != std::string_view::npos) { // end of file mark
            // Text before the mark on the same line still counts as a command; clearing the rest
            // ends the loop after it.
            line = line.substr(0, line.find('\x1A'));
            text = {};
        }
        const auto first = line.find_first_not_of(" \t@");
        if (first == std::string_view::npos) continue;
        line.remove_prefix(first);
        if (line.starts_with(':')) continue; // a label or a :: comment

        std::vector<std::string> words = split_dos_arguments(line);
        if (words.empty()) continue;
        const std::string command = modules::upper_name(words[0]);
        // "ECHO.Hello" holds no blank and arrives as one word, so an exact comparison would miss
        // it.
        bool skipped = command.starts_with("ECHO.");
        for (const std::string_view name : kSkippedCommands) skipped = skipped || command == name;
        if (skipped) continue;
        for (std::string& word : words) word = substitute(word, parameters);
        commands.push_back(std::move(words));
    }
    return commands;
}

} // namespace winsys::programs
