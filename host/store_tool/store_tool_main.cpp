// ordano-store: looks into and mends the object store of a machine, through
// the filing and configuration libraries of a headless session.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "host/store_tool/store_commands.h"
#include "host/system_installation.h"
#include "winsys/host/host_options.h"

using namespace ordano::store_tool;

namespace {

constexpr const char* kUsage =
    "usage: ordano-store [--machine DIR] [--user NAME] COMMAND\n"
    "  ls DOSPATH [--mode a|d|c] [--order n|k]   the object list, one object a line\n"
    "  show DOSPATH                              every record of a header file\n"
    "  levels DOSPATH                            the level list, topmost first\n"
    "  check [DOSPATH] [--json]                  what is wrong in a store (exit 1 when anything)\n"
    "  unlock DOSPATH                            resets a stale lock field\n";

struct Arguments {
    std::optional<std::string> machine, user;
    std::string command;
    std::optional<std::string> path;
    ListOptions list;
    bool json = false;
};

std::optional<Arguments> parse(const std::vector<std::string>& words, std::string& problem) {
    Arguments a;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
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
            if ((w == "--mode" || w == "--order") && v->size() != 1) {
                problem = w + " takes one letter";
                return std::nullopt;
            }
            if (w == "--mode") a.list.mode = (*v)[0];
            if (w == "--order") a.list.order = (*v)[0];
        } else if (w == "--json") {
            a.json = true;
        } else if (!w.empty() && w[0] == '-' && w.size() > 1) {
            problem = "unknown option " + w;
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
    if (a.list.mode != 'a' && a.list.mode != 'd' && a.list.mode != 'c') {
        problem = "--mode is a, d or c";
        return std::nullopt;
    }
    const bool needs_path = a.command == "ls" || a.command == "show" || a.command == "levels" || a.command == "unlock";
    if (a.command != "check" && !needs_path) {
        problem = a.command.empty() ? "no command" : "unknown command " + a.command;
        return std::nullopt;
    }
    if (needs_path && !a.path) {
        problem = a.command + " needs a DOS path";
        return std::nullopt;
    }
    return a;
}

} // namespace

int main(int argc, char** argv) {
    std::string problem;
    auto arguments = parse(std::vector<std::string>(argv + 1, argv + argc), problem);
    if (!arguments) {
        std::cerr << "ordano-store: " << problem << "\n\n" << kUsage;
        return 2;
    }
    SessionOptions options;
    options.machine_folder = arguments->machine ? std::filesystem::path(*arguments->machine)
                                                : std::filesystem::path(winsys::host::default_machine_folder(ordano::host::kDataFolderName));
    options.user = arguments->user;
    auto session = StoreSession::open(options);
    if (!session) {
        std::cerr << "ordano-store: " << session.error() << "\n";
        return 2;
    }
    StoreSession& s = **session;
    if (arguments->command == "ls") return list_objects(s, *arguments->path, arguments->list, std::cout);
    if (arguments->command == "show") return show_header(*arguments->path, std::cout);
    if (arguments->command == "levels") return show_levels(s, *arguments->path, std::cout);
    if (arguments->command == "unlock") return unlock(s, *arguments->path, std::cout);
    return check(s, arguments->path, arguments->json, std::cout);
}
