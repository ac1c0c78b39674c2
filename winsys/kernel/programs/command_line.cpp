/*
 * Two independent scanners that share one idea of a blank: the first cuts off the program name and
 * ignores quotes, the second splits a whole line and honours them.
 */
#include "winsys/kernel/programs/command_line.h"

namespace winsys::programs {

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t'; }
} // namespace

// "  EDIT  a  b" gives "EDIT" and "a  b"; an empty or blank line gives two empty strings.
ProgramAndArguments split_program(std::string_view command_line) {
    std::size_t at = 0;
    while (at < command_line.size() && is_blank(command_line[at])) ++at;
    const std::size_t start = at;
    while (at < command_line.size() && !is_blank(command_line[at])) ++at;
    ProgramAndArguments out;
    out.program = std::string(command_line.substr(start, at - start));
    while (at < command_line.size() && is_blank(command_line[at])) ++at;
    out.arguments = std::string(command_line.substr(at));
    return out;
}

// A quote may open inside a word: a"b c"d becomes the single word ab cd. An unclosed quote runs to
// the end of the text.
std::vector<std::string> split_dos_arguments(std::string_view text) {
    std::vector<std::string> out;
    std::string current;
    bool in_word = false;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            in_word = true; // "" is an empty argument
        } else if (is_blank(c) && !quoted) {
            if (in_word) out.push_back(std::move(current));
            // A moved-from string has no guaranteed content, so it is emptied before the next
            // word.
            current.clear();
            in_word = false;
        } else {
            current += c;
            in_word = true;
        }
    }
    if (in_word) out.push_back(std::move(current));
    return out;
}

} // namespace winsys::programs
