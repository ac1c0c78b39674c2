/*
 * Turns the text of a start-up batch file into a BootPlan by acting on a few commands and passing
 * over other lines. read_autoexec cuts the text into lines and feeds them to one Reader, which
 * writes variables, resident programs, warnings and the first program straight into the plan.
 * Order matters: a %NAME% sees only what earlier lines have set, and reading stops at the first
 * line that runs WIN. environment_strings later flattens the variables for whoever builds the DOS
 * environment block.
 */
#include "winsys/machine/autoexec.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace winsys {

namespace {

// DOS keeps a command line to 127 characters.
constexpr std::size_t kMaxCommandLine = 127;

std::string upper(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because toupper is undefined for the negative values that
    // bytes above 127 become where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The carriage return goes too: read_autoexec splits at '\n' only, so a CRLF line still ends
    // in '\r'.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The first word and the rest; DOS also ends a command name at '=', ';' or ','.
std::pair<std::string_view, std::string_view> split_command(std::string_view line) {
    std::size_t end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '=' &&
           line[end] != ';' && line[end] != ',')
        ++end;
    std::string_view rest = line.substr(end);
    // At most one separator directly after the word is dropped: "PATH=C:\DOS" gives PATH and
    // C:\DOS. "SET A=B" ends its word at the space, so the '=' stays in the rest for set to split
    // at.
    if (!rest.empty() && (rest.front() == '=' || rest.front() == ',' || rest.front() == ';'))
        rest.remove_prefix(1);
    return {line.substr(0, end), trim(rest)};
}

// The program's base name without directory and extension: C:\DOS\MOUSE.COM -> MOUSE.
std::string base_name(std::string_view command) {
    std::size_t slash = command.find_last_of("\\/:");
    if (slash != std::string_view::npos) command.remove_prefix(slash + 1);
    // The directory is already cut off, so a dot in a directory name does no harm. Without a dot,
    // find gives npos and substr keeps the whole name.
    std::size_t dot = command.find('.');
    return upper(command.substr(0, dot));
}

// Holds references to the plan and the resident names and a view of the file name, so all three
// must outlive it.
class Reader {
  public:
    Reader(BootPlan& plan, std::string_view file, const std::vector<std::string>& resident_programs)
        : plan_(plan), file_(file), resident_programs_(resident_programs) {}

    void line(int number, std::string_view text) {
        number_ = number;
        text = trim(text);
        if (!text.empty() && text.front() == '@') text = trim(text.substr(1));
        if (text.empty() || text.front() == ':') return; // labels and :: comments
        if (text.size() > kMaxCommandLine) {
            warn("line longer than 127 characters; DOS does not run it");
            return;
        }
        if (text.find('\0') != std::string_view::npos) {
            warn("line holds a NUL byte; skipped");
            return;
        }
        auto [command, rest] = split_command(text);
        std::string name = upper(command);
        // The rest is handled as a line of its own under the same number, so "LH C:\DOS\MOUSE.COM"
        // can make MOUSE resident. Each recursion has a shorter text, so it ends.
        if (name == "LH" || name == "LOADHIGH") return line(number, rest);
        if (name == "REM" || name == "ECHO") return;
        if (name == "SET") return set(rest);
        if (name == "PATH") return path(rest);
        // Built-in commands were matched on the whole word; programs are matched on the base name,
        // so C:\WINDOWS\WIN.COM counts as WIN. A resident program run twice is listed once, at its
        // first place.
        std::string base = base_name(command);
        if (base == "WIN") {
            win(rest);
        } else if (std::find(resident_programs_.begin(), resident_programs_.end(), base) !=
                       resident_programs_.end() &&
                   !plan_.is_resident(base)) {
            plan_.resident.push_back(base);
        }
    }

    bool done() const { return plan_.win_line; }

  private:
    void warn(std::string message) {
        plan_.warnings.push_back(ConfigError{std::string(file_), number_, std::move(message)});
    }

    // %NAME% expands to the variable; %% is one %; an unknown name is empty.
    std::string expand(std::string_view value) const {
        std::string out;
        // With PATH set to C:\DOS, "%PATH%;C:\X" becomes "C:\DOS;C:\X". An inserted value is not
        // scanned again, and a '%' with no partner is copied with all that follows it.
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i] != '%') {
                out += value[i];
                continue;
            }
            std::size_t close = value.find('%', i + 1);
            if (close == std::string_view::npos) {
                out += value.substr(i);
                break;
            }
            if (close == i + 1) {
                out += '%';
            } else if (const std::string* v = plan_.variable(upper(value.substr(i + 1, close - i - 1)))) {
                out += *v;
            }
            i = close;
        }
        return out;
    }

    // Overwriting keeps a variable's place in the order. An empty value removes the variable, so
    // setting it again later puts it at the end.
    void assign(const std::string& name, std::string value) {
        auto& env = plan_.environment;
        auto it = std::find_if(env.begin(), env.end(), [&](auto& kv) { return kv.first == name; });
        if (value.empty()) {
            if (it != env.end()) env.erase(it);
        } else if (it != env.end()) {
            it->second = std::move(value);
        } else {
            env.emplace_back(name, std::move(value));
        }
    }

    void set(std::string_view rest) {
        if (rest.empty()) return; // SET alone lists the environment
        std::size_t equals = rest.find('=');
        if (equals == std::string_view::npos) {
            warn("SET needs NAME=VALUE");
            return;
        }
        // Only the name is trimmed, and the split is at the first '=': "SET A = B=C" stores A with
        // the value " B=C".
        std::string name = upper(trim(rest.substr(0, equals)));
        if (name.empty()) {
            warn("SET needs a variable name before '='");
            return;
        }
        assign(name, expand(rest.substr(equals + 1)));
    }

    void path(std::string_view rest) {
        if (rest.empty()) return; // PATH alone shows it
        if (rest == ";") return assign("PATH", "");
        assign("PATH", upper(expand(rest)));
    }

    void win(std::string_view rest) {
        // Set even when no program follows, because this flag is what makes done() stop the
        // reading.
        plan_.win_line = true;
        std::istringstream words{std::string(rest)};
        std::string word;
        // For "WIN /3 CLOCK.EXE /X a" the loop skips /3, takes CLOCK.EXE as the program and leaves
        // "/X a" as its arguments. Switches after the program therefore belong to the program.
        while (words >> word) {
            if (word.front() == '/' || word.front() == '-') continue; // mode switches
            plan_.first_program = word;
            std::string tail;
            std::getline(words, tail);
            plan_.first_program_arguments = std::string(trim(tail));
            return;
        }
    }

    BootPlan& plan_;
    std::string_view file_;
    const std::vector<std::string>& resident_programs_;
    int number_ = 0;
};

} // namespace

// The match is exact, so the name must be upper case. The pointer goes into the environment vector
// and is invalid once that vector changes.
const std::string* BootPlan::variable(std::string_view name) const {
    for (const auto& [key, value] : environment)
        if (key == name) return &value;
    return nullptr;
}

bool BootPlan::is_resident(std::string_view base_name) const {
    return std::find(resident.begin(), resident.end(), base_name) != resident.end();
}

BootPlan read_autoexec(std::string_view text, std::string_view file,
                       const std::vector<std::string>& resident_programs) {
    BootPlan plan;
    Reader reader(plan, file, resident_programs);
    int number = 0;
    while (!text.empty() && !reader.done()) {
        std::size_t end = text.find('\n');
        reader.line(++number, text.substr(0, end));
        // The last line may lack a '\n'; it has been handled by now, and remove_prefix must not
        // run with npos.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return plan;
}

std::vector<std::string> environment_strings(const BootPlan& plan) {
    std::vector<std::string> out;
    for (const auto& [name, value] : plan.environment) out.push_back(name + "=" + value);
    return out;
}

} // namespace winsys
