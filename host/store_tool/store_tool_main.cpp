// ordano-store: looks into and mends the object store of a machine, through
// the filing and configuration libraries of a headless session.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "host/build_version.h"
#include "host/store_tool/store_commands.h"
#include "host/store_tool/store_tool_help.h"
#include "host/system_installation.h"
#include "winsys/host/host_options.h"

using namespace ordano::store_tool;
using winsys::host::as_help;

namespace {

// An optional that stays empty means the word was not given: main then picks the default folder
// for the machine, and the user and path go on as they are.
struct Arguments {
    bool help = false, version = false;
    std::optional<std::string> machine, user;
    std::string command;
    std::optional<std::string> path;
    ListOptions list;
    bool json = false;
};

// Walks the words once, then checks the combination. Options may stand before or after the
// command, and a repeated option keeps its last value. On nullopt, problem holds the text main
// prints.
std::optional<Arguments> parse(const std::vector<std::string>& words, std::string& problem) {
    Arguments a;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The reference stays on the option's own word when value() moves i on, so the comparisons
        // and messages below still see the option.
        const std::string& w = words[i];
        // Takes the next word and steps i over it, so that the loop does not read the value again
        // as a command or path.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= words.size()) {
                problem = w + " needs a value";
                return std::nullopt;
            }
            return words[++i];
        };
        if (w == "--machine" || w == "--user" || w == "--mode" || w == "--order") {
            auto v = value();
            if (!v) return std::nullopt;
            if (w == "--machine") a.machine = *v;
            if (w == "--user") a.user = *v;
            // The length is checked before the first character is taken, which also refuses an
            // empty value.
            if ((w == "--mode" || w == "--order") && v->size() != 1) {
                problem = w + " takes one letter";
                return std::nullopt;
            }
            if (w == "--mode") a.list.mode = (*v)[0];
            if (w == "--order") a.list.order = (*v)[0];
        } else if (w == "--json") {
            a.json = true;
        } else if (w == "--help" || w == "-h") {
            a.help = true;
        } else if (w == "--version") {
            // A lone "-" is no option here and falls through to the command or path.
            a.version = true;
        } else if (!w.empty() && w[0] == '-' && w.size() > 1) {
            problem = winsys::host::unknown_option(
                w, {"--machine", "--user", "--help", "--version", "--mode", "--order", "--json"});
            return std::nullopt;
        } else if (a.command.empty()) {
            a.command = w;
        } else if (!a.path) {
            a.path = w;
        } else {
            problem = "one path only";
            return std::nullopt;
        }
    }
    // Help and version skip the checks below, so "ls --help" works without a path. Mistakes found
    // in the loop are still refused first.
    if (a.help || a.version) return a;
    if (a.list.mode != 'a' && a.list.mode != 'd' && a.list.mode != 'c') {
        problem = "--mode is a, d or c";
        return std::nullopt;
    }
    // These five commands cannot run without a path; for check it is optional. main relies on this
    // when it dereferences the path.
    const bool needs_path = a.command == "ls" || a.command == "show" || a.command == "levels" ||
                            a.command == "unlock" || a.command == "repair";
    if (a.command != "check" && !needs_path) {
        std::string names;
        for (const std::string& name : command_names()) names += (names.empty() ? "" : ", ") + name;
        problem = (a.command.empty() ? std::string("no command") : "unknown command " + a.command) +
                  " (the commands are " + names + ")";
        return std::nullopt;
    }
    if (needs_path && !a.path) {
        problem = a.command + " needs a DOS path";
        return std::nullopt;
    }
    return a;
}

// The usage lines only, for the end of a complaint about the command line.
std::size_t usage_length() {
    const std::string text = as_help(store_tool_help());
    const std::size_t end = text.find("\n\n");
    // Keeps the newline that ends the last usage line and drops the blank one: with "ab\n\ncd" the
    // find gives 2 and the length is 3.
    return end == std::string::npos ? text.size() : end + 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string problem;
    auto arguments = parse(std::vector<std::string>(argv + 1, argv + argc), problem);
    if (!arguments) {
        std::cerr << "ordano-store: " << problem << "\n\n" << as_help(store_tool_help()).substr(0, usage_length());
        return 2;
    }
    // Help is answered before version, and both before a session is opened, so neither needs a
    // machine.
    if (arguments->help) {
        if (arguments->command.empty()) {
            std::cout << as_help(store_tool_help());
            return 0;
        }
        auto help = command_help(arguments->command);
        if (!help) {
            std::cerr << "ordano-store: unknown command " << arguments->command << "\n";
            return 2;
        }
        std::cout << as_help(*help);
        return 0;
    }
    if (arguments->version) {
        std::cout << ordano::host::version_line("ordano-store") << "\n";
        return 0;
    }
    SessionOptions options;
    options.machine_folder = arguments->machine ? std::filesystem::path(*arguments->machine)
                                                : std::filesystem::path(winsys::host::default_machine_folder(ordano::host::kDataFolderName));
    options.user = arguments->user;
    // Every command, show included, runs only after the session has opened; a failure here ends
    // with status 2, like a wrong command line.
    auto session = StoreSession::open(options);
    if (!session) {
        std::cerr << "ordano-store: " << session.error() << "\n";
        return 2;
    }
    // The first star reaches the result's value, the second the session it points to. The session
    // variable must outlive this reference.
    StoreSession& s = **session;
    if (arguments->command == "ls") return list_objects(s, *arguments->path, arguments->list, std::cout);
    if (arguments->command == "show") return show_header(*arguments->path, std::cout);
    if (arguments->command == "levels") return show_levels(s, *arguments->path, std::cout);
    if (arguments->command == "unlock") return unlock(s, *arguments->path, std::cout);
    if (arguments->command == "repair") return repair(s, *arguments->path, std::cout);
    // Only check gets this far, because parse has refused other names. It receives the optional
    // path itself, not its content.
    return check(s, arguments->path, arguments->json, std::cout);
}
