/*
 * Turns the text of machine.ini into a MachineConfig and back. Loading reads the whole file and
 * passes it to a parser that goes line by line, keeps the current section and line number, and
 * sends each key to the handler of its section. The first malformed line ends the parse with an
 * error naming file and line; checks that need the whole file, such as the Windows drive being
 * defined, run after the last line. Keys and option words are matched in lower case, while drive
 * letters and the Windows directory are stored in upper case.
 */
#include "winsys/machine/machine_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace winsys {

namespace {

// The result is a view into the caller's text, so it is valid just as long as that text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Gives trimmed views into s and keeps empty parts: "a, ,b" gives "a", "" and "b". An empty s
// gives one empty part, so callers may read the first part without testing for it.
std::vector<std::string_view> split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        std::size_t at = s.find(separator);
        parts.push_back(trim(s.substr(0, at)));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

// The number must fill the whole string: "20480" is accepted, while "20480k", "+5", an empty
// string and a value too large for Int give nullopt.
template <typename Int>
std::optional<Int> parse_number(std::string_view s) {
    Int value{};
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<bool> parse_flag(std::string_view s) {
    std::string v = lower(s);
    if (v == "yes" || v == "on" || v == "true" || v == "1") return true;
    if (v == "no" || v == "off" || v == "false" || v == "0") return false;
    return std::nullopt;
}

// Checks the form of the path and not that it exists. The shortest accepted path is a drive root
// such as C:\, three characters long, and the longest has 66.
bool valid_windows_directory(std::string_view path) {
    if (path.size() < 3 || path.size() > 66) return false;
    if (!std::isalpha(static_cast<unsigned char>(path[0])) || path[1] != ':' || path[2] != '\\')
        return false;
    return std::none_of(path.begin(), path.end(),
                        [](unsigned char c) { return c < 0x20 || c == '/' || c == '*' || c == '?'; });
}

// Meant for one parse: the line number, section and configuration build up in the object and are
// not reset. The file name is kept as a view, so its text must outlive the parser.
class Parser {
  public:
    explicit Parser(std::string_view file) : file_(file) {}

    Result<MachineConfig, ConfigError> parse(std::string_view text) {
        std::istringstream lines{std::string(text)};
        std::string raw;
        while (std::getline(lines, raw)) {
            ++line_;
            std::string_view line = trim(raw);
            if (line.empty() || line.front() == ';' || line.front() == '#') continue;
            if (line.front() == '[') {
                if (line.back() != ']') return error("a section header must end with ']'");
                // The test for ']' has also refused a lone "[", so at least two characters are
                // left and the length passed here cannot go below zero.
                section_ = lower(trim(line.substr(1, line.size() - 2)));
                if (section_ != "machine" && section_ != "drives")
                    return error("unknown section [" + section_ + "]");
                continue;
            }
            std::size_t equals = line.find('=');
            if (equals == std::string_view::npos) return error("expected 'key = value'");
            std::string key = lower(trim(line.substr(0, equals)));
            std::string_view value = trim(line.substr(equals + 1));
            // A ';' anywhere in the value starts a comment, so "real ; or: virtual" is cut down to
            // "real".
            if (std::size_t comment = value.find(';'); comment != std::string_view::npos)
                value = trim(value.substr(0, comment));
            if (key.empty()) return error("a key is missing before '='");
            if (section_.empty()) return error("a key outside any section");
            Status<ConfigError> status =
                section_ == "machine" ? machine_key(key, value) : drive_key(key, value);
            if (!status) return fail(status.error());
        }
        if (config_.drives.empty()) {
            line_ = 0;
            return error("no drives: a machine needs at least drive C");
        }
        // Sorting by letter makes the result independent of the order in the file: C, N, A becomes
        // A, C, N.
        std::sort(config_.drives.begin(), config_.drives.end(),
                  [](const MachineDrive& a, const MachineDrive& b) { return a.letter < b.letter; });
        char windows_drive = static_cast<char>(std::toupper(config_.windows_directory[0]));
        if (config_.drive(windows_drive) == nullptr) {
            // Points the error at the line that set the directory, not at the last line read. It
            // stays 0 when the file has no windows key and the default directory was used.
            line_ = windows_line_;
            return error(std::string("the Windows directory is on drive ") + windows_drive +
                         ":, which is not defined");
        }
        return config_;
    }

  private:
    // Stamps the message with the current line_, which is why the checks after the loop set line_
    // before calling this.
    Failure<ConfigError> error(std::string message) const {
        return fail(ConfigError{std::string(file_), line_, std::move(message)});
    }

    // Stores one [machine] setting. A repeated key is not an error: the later line replaces the
    // earlier one, whereas a repeated drive is refused.
    Status<ConfigError> machine_key(const std::string& key, std::string_view value) {
        if (key == "windows") {
            if (!valid_windows_directory(value))
                return error("windows must be a DOS path such as C:\\WINDOWS");
            config_.windows_directory = std::string(value);
            std::transform(config_.windows_directory.begin(), config_.windows_directory.end(),
                           config_.windows_directory.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            windows_line_ = line_;
        } else if (key == "screen") {
            // Lowering first lets "1024X768" through, and split trims the parts, so "1024 x 768"
            // also gives 1024 and 768.
            const std::string size = lower(value);
            auto parts = split(size, 'x');
            std::optional<int> w, h;
            if (parts.size() == 2) {
                w = parse_number<int>(parts[0]);
                h = parse_number<int>(parts[1]);
            }
            // The empty results are tested before the values are read. Both limits are included,
            // so 640x480 and 4096x4096 pass.
            if (!w || !h || *w < 640 || *h < 480 || *w > 4096 || *h > 4096)
                return error("screen must be WIDTHxHEIGHT, from 640x480 to 4096x4096");
            config_.screen_width = *w;
            config_.screen_height = *h;
        } else if (key == "os2") {
            auto flag = parse_flag(value);
            if (!flag) return error("os2 must be yes or no");
            config_.os2_mode = *flag;
        } else if (key == "clock") {
            std::string v = lower(value);
            if (v == "real") {
                // Clears a start time that an earlier clock line may have set.
                config_.virtual_clock_start.reset();
            } else if (v.rfind("virtual", 0) == 0) {
                // "virtual" is seven characters long, so "virtual 1994-06-01 09:00:00" leaves the
                // date and time after trimming. The word alone leaves nothing, and the default
                // start is used.
                std::string start(trim(value.substr(7)));
                auto time = parse_local_time(start.empty() ? "1994-06-01 09:00:00" : start);
                if (!time) return error("clock: expected 'virtual YYYY-MM-DD HH:MM[:SS]'");
                config_.virtual_clock_start = *time;
            } else {
                return error("clock must be 'real' or 'virtual [YYYY-MM-DD HH:MM:SS]'");
            }
        } else {
            return error("unknown key '" + key + "' in [machine]");
        }
        return {};
    }

    // Reads one drive from its letter and a comma-separated value: the host folder comes first,
    // then options in any order. The drive is added to the configuration after all checks have
    // passed.
    Status<ConfigError> drive_key(const std::string& key, std::string_view value) {
        // The key arrives in lower case from parse, so testing a to z covers capitals too.
        if (key.size() != 1 || key[0] < 'a' || key[0] > 'z')
            return error("a drive is named by one letter A to Z");
        MachineDrive drive;
        drive.letter = static_cast<char>(std::toupper(key[0]));
        if (config_.drive(drive.letter)) return error(std::string("drive ") + drive.letter + ": defined twice");

        auto parts = split(value, ',');
        if (parts[0].empty()) return error("a drive needs its host folder");
        drive.folder = std::string(parts[0]);
        bool typed = false;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            std::string option = lower(parts[i]);
            if (option == "fixed" || option == "removable" || option == "remote") {
                // A second type is refused even if it repeats the first. With no type given, the
                // drive stays fixed.
                if (typed) return error("a drive has one type");
                typed = true;
                drive.type = option == "fixed"       ? dos::DriveType::fixed
                             : option == "removable" ? dos::DriveType::removable
                                                     : dos::DriveType::remote;
            } else if (option == "write-protected") {
                drive.write_protected = true;
            } else if (option == "not-ready") {
                drive.not_ready = true;
            } else if (option.rfind("limit=", 0) == 0) {
                // Skips the six characters of "limit=", so "limit=20480" gives 20480. A limit of
                // zero is refused; leaving the option out is how a drive has no limit.
                auto kb = parse_number<std::uint64_t>(std::string_view(option).substr(6));
                if (!kb || *kb == 0) return error("limit= takes a size in KB");
                drive.limit_kb = *kb;
            } else {
                return error("unknown drive option '" + std::string(parts[i]) + "'");
            }
        }
        // Tested after the loop because the type may follow the flags, as in "drive_a,
        // write-protected, removable".
        if ((drive.write_protected || drive.not_ready) && drive.type != dos::DriveType::removable)
            return error("only removable drives can be write-protected or not ready");
        config_.drives.push_back(std::move(drive));
        return {};
    }

    std::string_view file_;
    int line_ = 0;
    int windows_line_ = 0;
    std::string section_;
    MachineConfig config_;
};

const char* type_name(dos::DriveType type) {
    switch (type) {
    case dos::DriveType::removable: return "removable";
    case dos::DriveType::remote: return "remote";
    case dos::DriveType::fixed: break;
    }
    return "fixed";
}

} // namespace

// Matches the letter exactly, so callers pass a capital. The pointer leads into drives and is no
// longer valid once that vector grows or is reordered.
const MachineDrive* MachineConfig::drive(char letter) const {
    for (const MachineDrive& d : drives)
        if (d.letter == letter) return &d;
    return nullptr;
}

std::string ConfigError::text() const {
    return file + ":" + std::to_string(line) + ": " + message;
}

Result<MachineConfig, ConfigError> parse_machine_ini(std::string_view text, std::string_view file) {
    return Parser(file).parse(text);
}

// Writes the syntax the parser reads, with the drive type spelled out even when it is the default.
// A write-protected diskette drive becomes "A = drive_a, removable, write-protected"; flags that
// are off and an unset limit are left out.
std::string format_machine_ini(const MachineConfig& config) {
    std::ostringstream out;
    out << "; What this machine is: its drives, Windows directory, screen and clock.\n"
        << "[machine]\n"
        << "windows = " << config.windows_directory << "\n"
        << "screen = " << config.screen_width << "x" << config.screen_height << "\n"
        << "os2 = " << (config.os2_mode ? "yes" : "no") << "\n"
        << "clock = "
        << (config.virtual_clock_start ? "virtual " + format_local_time(*config.virtual_clock_start)
                                       : std::string("real"))
        << "\n\n[drives]\n";
    for (const MachineDrive& d : config.drives) {
        out << d.letter << " = " << d.folder << ", " << type_name(d.type);
        if (d.write_protected) out << ", write-protected";
        if (d.not_ready) out << ", not-ready";
        if (d.limit_kb) out << ", limit=" << *d.limit_kb;
        out << "\n";
    }
    return out.str();
}

Result<MachineConfig, ConfigError> load_machine_ini(const std::string& machine_folder) {
    std::string path = machine_folder + "/machine.ini";
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(ConfigError{path, 0, "cannot read the machine description"});
    std::ostringstream text;
    text << in.rdbuf();
    return parse_machine_ini(text.str(), path);
}

} // namespace winsys
