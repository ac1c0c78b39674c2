/*
 * Turns the text of a batch file into a flat list of steps without running anything. read_batch
 * cuts the text into lines and hands them in order to one Reader, which skips a line, appends a
 * step, changes its variables or ends the file. Order matters, because a line sees just the SETs
 * above it, and each run step carries its own copy of them. Steps gathered before the end are
 * returned however the file ends.
 */
#include "winsys/kernel/programs/batch_file.h"

#include "winsys/kernel/modules/module_name.h"
#include "winsys/kernel/programs/command_line.h"

#include <algorithm>
#include <array>
#include <utility>

namespace winsys::programs {

namespace {

// DOS's own commands that a batch file here does not run.
constexpr std::array<std::string_view, 31> kUnsupported{
    "BREAK", "CALL",  "CD",     "CHDIR", "CHCP",  "COPY",     "CTTY",  "DATE", "DEL",    "DIR",   "ERASE",
    "FOR",   "GOTO",  "IF",     "LH",    "LOADHIGH", "MD",    "MKDIR", "PATH", "PROMPT", "RD",    "RMDIR",
    "REN",   "RENAME", "SHIFT", "TIME",  "TYPE",  "VER",      "VERIFY", "VOL", "LOCK"};

constexpr std::string_view kPausePrompt = "Press any key to continue . . . ";
constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";

using Variables = std::vector<std::pair<std::string, std::string>>;

// The stored names are already upper case, so folding the wanted name is enough to ignore case.
// The result points into `variables` and holds only until that list changes.
const std::string* variable(const Variables& variables, std::string_view name) {
    const std::string wanted = modules::upper_name(name);
    for (const auto& [key, value] : variables)
        if (key == wanted) return &value;
    return nullptr;
}

// %0-%9, %NAME% and %%.
std::string substitute(std::string_view word, std::span<const std::string> parameters, const Variables& variables) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // A percent sign that ends the word stands for itself, so "100%" stays as it is.
        if (word[i] != '%' || i + 1 >= word.size()) {
            out += word[i];
            continue;
        }
        const char next = word[i + 1];
        if (next == '%') {
            out += '%';
            ++i;
        } else if (next >= '0' && next <= '9') {
            const auto index = static_cast<std::size_t>(next - '0');
            // One digit is taken, so %10 is parameter 1 followed by "0". A number past the last
            // parameter expands to nothing.
            if (index < parameters.size()) out += parameters[index];
            ++i;
        } else if (const auto close = word.find('%', i + 1); close != std::string_view::npos) {
            // An unset name vanishes together with both percent signs. The value is appended
            // without being scanned again, so a percent sign inside it stays literal.
            if (const std::string* value = variable(variables, word.substr(i + 1, close - i - 1))) out += *value;
            i = close;
        } else {
            out += word[i];
        }
    }
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Holds what carries over from line to line: the variables, the ECHO state and the steps so far.
// The parameters are only viewed, so the caller's strings must outlive it.
class Reader {
  public:
    explicit Reader(std::span<const std::string> parameters) : parameters_(parameters) {}

    // False once the file has ended (EXIT, or a line that stops it).
    bool line(int number, std::string_view line) {
        const auto first = line.find_first_not_of(" \t@");
        if (first == std::string_view::npos) return true;
        line.remove_prefix(first);
        if (line.starts_with(':')) return true; // a label or a :: comment
        // The name also ends at punctuation, which stays in `rest`: "ECHO.hi" gives ECHO and
        // ".hi".
        const auto name_end = line.find_first_of(" \t.=,;/");
        const std::string command = modules::upper_name(line.substr(0, name_end));
        const std::string_view rest = name_end == std::string_view::npos ? std::string_view{} : line.substr(name_end);
        if (command == "REM") return true;
        if (command == "ECHO") return echo(rest);
        if (command == "PAUSE") return add({BatchStepKind::pause, {}, {}, std::string(kPausePrompt)});
        if (command == "CLS") return add({BatchStepKind::show, {}, {}, std::string(kClearScreen)});
        if (command == "SET") return set(number, trim(rest));
        if (command == "EXIT") return false;
        // The match uses the text before substitution, so a %1 that holds "DIR" becomes a program
        // to run and does not stop the file here.
        if (std::find(kUnsupported.begin(), kUnsupported.end(), command) != kUnsupported.end())
            return stop("line " + std::to_string(number) + ": " + command + " is not run in a batch file here");

        std::vector<std::string> words = split_dos_arguments(line);
        if (words.empty()) return true;
        for (std::string& word : words) word = substitute(word, parameters_, variables_);
        // A program word that expands to nothing leaves the next word the program, as in DOS.
        while (!words.empty() && words.front().empty()) words.erase(words.begin());
        if (words.empty()) return true;
        BatchStep step{BatchStepKind::run, std::move(words), {}, {}};
        // A snapshot: a later SET does not reach steps already added.
        for (const auto& [name, value] : variables_) step.environment.push_back(name + "=" + value);
        return add(std::move(step));
    }

    std::vector<BatchStep> take() { return std::move(steps_); }

  private:
    bool add(BatchStep step) {
        steps_.push_back(std::move(step));
        return true;
    }
    // Returns false so that a caller can return the result directly, which makes this the last
    // step.
    bool stop(std::string message) {
        steps_.push_back({BatchStepKind::stop, {}, {}, "Batch file stopped at " + message + "\r\n" + std::string(kPausePrompt)});
        return false;
    }

    bool echo(std::string_view rest) {
        // ECHO. and ECHO, show an empty line; ECHO OFF and ON set what ECHO alone says.
        if (!rest.empty() && (rest.front() == '.' || rest.front() == ',' || rest.front() == ';')) {
            return add({BatchStepKind::show, {}, {}, substitute(rest.substr(1), parameters_, variables_) + "\r\n"});
        }
        const std::string_view text = trim(rest);
        const std::string word = modules::upper_name(text);
        if (word == "OFF" || word == "ON") {
            // This only selects the message of a bare ECHO; command lines are not shown in either
            // state.
            echo_on_ = word == "ON";
            return true;
        }
        if (text.empty()) return add({BatchStepKind::show, {}, {}, echo_on_ ? "ECHO is on\r\n" : "ECHO is off\r\n"});
        // Just the one separator after ECHO is dropped, so further blanks are shown: "ECHO   hi"
        // with three blanks shows two before "hi".
        return add({BatchStepKind::show, {}, {}, substitute(rest.substr(1), parameters_, variables_) + "\r\n"});
    }

    bool set(int number, std::string_view rest) {
        const auto equals = rest.find('=');
        if (rest.empty() || equals == std::string_view::npos || trim(rest.substr(0, equals)).empty())
            return stop("line " + std::to_string(number) + ": SET needs NAME=VALUE");
        const std::string name = modules::upper_name(trim(rest.substr(0, equals)));
        // Expanded before the old entry is erased, so a variable can extend itself: with P as "A",
        // "SET P=%P%;B" gives "A;B".
        std::string value = substitute(rest.substr(equals + 1), parameters_, variables_);
        // Erasing first keeps one entry for each name, and an empty value thus removes the
        // variable.
        std::erase_if(variables_, [&](const auto& entry) { return entry.first == name; });
        if (!value.empty()) variables_.emplace_back(name, std::move(value));
        return true;
    }

    std::span<const std::string> parameters_;
    Variables variables_;
    std::vector<BatchStep> steps_;
    bool echo_on_ = true;
};

} // namespace

std::vector<BatchStep> read_batch(std::string_view text, std::span<const std::string> parameters) {
    Reader reader(parameters);
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        // \r\n is one line end.
        std::size_t skip = end == std::string_view::npos ? text.size() : end + 1;
        if (end != std::string_view::npos && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++skip;
        text.remove_prefix(skip);
        ++number;
        // Text before the mark on the same line still counts as a line; clearing `text` makes it
        // the last.
        if (const auto eof = line.find('\x1A'); eof != std::string_view::npos) { // end of file mark
            line = line.substr(0, eof);
            text = {};
        }
        if (!reader.line(number, line)) break;
    }
    return reader.take();
}

} // namespace winsys::programs
