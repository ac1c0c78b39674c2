/*
 * Splits a command line into an optional leading switch and the program behind it, and recognises
 * the extensions of runnable programs. check_switches classifies the first word and gives the
 * offset after it, from which command_program takes the text up to the next blank. Comparisons
 * fold the case of ASCII letters only.
 */
#include "config/system/command_line.h"

#include <array>

namespace ordano::config {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::size_t skip_blanks(std::string_view text, std::size_t position) {
    while (position < text.size() && text[position] == ' ') ++position;
    return position;
}

} // namespace

SwitchCheck check_switches(std::string_view command_line, bool os2_mode) {
    if (command_line.empty() || command_line[0] != '/') return {kNoSwitch, 0};
    // The blank is part of the comparison, so "/rax" or a bare "/ra" counts as unknown. "/ra  foo"
    // gives kRunOrActivate with rest 5, the index of "f".
    std::string_view word = command_line.substr(0, 4);
    SwitchCode code = kUnknownSwitch;
    if (equal_ignoring_case(word, "/ra ")) code = kRunOrActivate;
    else if (equal_ignoring_case(word, "/ps ")) code = kPrintSwitch;
    else if (os2_mode && equal_ignoring_case(word, "/fs ")) code = kFullScreen;
    if (code != kUnknownSwitch) return {code, skip_blanks(command_line, 4)};
    std::size_t end = command_line.find(' ');
    // Without a blank, rest is the line's length, so command_program gets an empty remainder and
    // returns an empty program.
    return {kUnknownSwitch, end == std::string_view::npos ? command_line.size() : skip_blanks(command_line, end)};
}

std::string_view command_program(std::string_view command_line, bool os2_mode) {
    std::string_view rest = command_line.substr(check_switches(command_line, os2_mode).rest);
    return rest.substr(0, rest.find(' '));
}

bool is_runnable_extension(std::string_view extension, bool os2_mode) {
    constexpr std::array<std::string_view, 4> kRunnable{"bat", "exe", "pif", "com"};
    for (std::string_view runnable : kRunnable)
        if (equal_ignoring_case(extension, runnable)) return true;
    return os2_mode && equal_ignoring_case(extension, "cmd");
}

} // namespace ordano::config
