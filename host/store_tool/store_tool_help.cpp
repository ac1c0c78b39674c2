/*
 * Holds the tool's help as data and builds HelpText values from it. One table of commands feeds
 * the overall help, the help of a single command and the list of command names, so a command added
 * to the table appears in all three. Options and exit statuses common to the commands are kept in
 * two further lists. The functions hand out text only; printing it and running the commands are
 * left to the caller.
 */
#include "host/store_tool/store_tool_help.h"

namespace ordano::store_tool {

namespace {

using winsys::host::HelpEntry;
using winsys::host::HelpText;

// One row of the command table. The rows are filled by position, so a field added or moved here
// means changing every row below.
struct CommandText {
    std::string name;
    std::string arguments;   // after the name: "DOSPATH [--mode a|d|c]"
    std::string summary;     // one line, for the tool's command list
    std::string description; // the whole of it, for COMMAND --help
    std::vector<HelpEntry> options;
};

// Built on the first call and kept for the rest of the run, so references to it stay valid. The
// order of the rows is the order in which commands appear in the help and in command_names.
const std::vector<CommandText>& commands() {
    static const std::vector<CommandText> all{
        {"ls", "DOSPATH [--mode a|d|c] [--order n|k]",
         "the objects of a directory or compartment, one a line",
         "Lists every object of the directory or compartment DOSPATH (a compartment by its folder or its header "
         "file) in the order the desktop shows them: name, type, icon, header file and contents, separated by tabs. "
         "Headers the listing passes over (corrupt, unreadable, without name or type, or naming a contents that is "
         "not there) are reported after the list, with status 1, and left as they are: repair deletes them, as "
         "the desktop's listing would.",
         {{"--mode a|d|c", "a: objects and DOS items (the default), d: DOS items only, c: objects only"},
          {"--order n|k", "n: by name (the default), k: by kind"}}},
        {"show", "HEADER", "every record of a header file",
         "Prints every record of the header file HEADER in file order, dates as YYYY-MM-DD hh:mm:ss. A header that "
         "does not exist, cannot be read, is corrupt or holds no records is reported, with status 1.",
         {}},
        {"levels", "DOSPATH", "the levels from an object up to its root, topmost first",
         "Prints the chain of levels from the object or directory DOSPATH up towards the root of its location "
         "(at most seven, the topmost shown as \"...\" when cut off), topmost first: name, type and icon. "
         "Reads only.",
         {}},
        {"check", "[DOSPATH] [--json]", "what is wrong in a store; status 1 when anything is",
         "Walks DOSPATH (a directory, or one header file) and every compartment below it, or without DOSPATH the "
         "user's desktop, wastebasket, templates and archives, and reports what a crash, a second user or a hand "
         "edit can leave behind: headers that are corrupt, unreadable or lack their type or name, contents that "
         "are missing or not covered, duplicate names, and lock fields left set. Reads only.",
         {{"--json", "the report as one JSON object"}}},
        {"unlock", "DOSPATH", "clears a lock field left set",
         "Resets the lock field (ref_count) of the compartment DOSPATH, given by its folder or its header file, to "
         "000000, saying what it held and who used it last: for a lock a crashed session left behind, or one a "
         "header copied from a network drive brought along (on a local drive it blocks a delete). Every field check "
         "reports, unlock clears; a field that is free already is left as it is.",
         {}},
        {"repair", "DOSPATH", "deletes the headers the desktop's listing would",
         "Does to the directory or compartment DOSPATH what the desktop's listing does: deletes the headers it "
         "cannot use (corrupt, without name or type, or naming a contents that is not there), their contents "
         "staying as DOS entries, and says which it deleted and why. Headers that cannot be read are left.",
         {}},
    };
    return all;
}

// Shown in the overall help only; a command's own help lists just the options from its row, while
// its usage line still mentions --machine and --user.
const std::vector<HelpEntry> kToolOptions{
    {"--machine DIR", "the machine whose store to look into (default: win's default machine)"},
    {"--user NAME", "the user to log in as (default: WIN.INI [ORDANO] OrdanoUser)"},
    {"--help", "this text; after a command, that command's"},
    {"--version", "the version of this build"},
};

// Appended to both kinds of help. The numbers must agree with what the command functions return,
// for instance 1 from ls when a header was passed over and 2 when the listing failed.
const std::vector<HelpEntry> kExitStatus{
    {"0", "done, and nothing wrong was found"},
    {"1", "something wrong was found and reported (a check's findings, a header ls passed over, a missing or "
          "corrupt header, something repair had to leave)"},
    {"2", "the command could not run: a wrong command line, no machine, no login, a failed call"},
};

// For check this gives "ordano-store [--machine DIR] [--user NAME] check [DOSPATH] [--json]". The
// global options stand before the command's name.
std::string usage_of(const CommandText& command) {
    return "ordano-store [--machine DIR] [--user NAME] " + command.name + " " + command.arguments;
}

} // namespace

// Builds the help for the whole tool, with each command appearing twice: under Commands with its
// arguments and summary, and under Command details with its full description. It uses lists set up
// at program start, so it should be called from main onwards and not while other static objects
// are being built.
HelpText store_tool_help() {
    // Designated initialisers have to follow the order in which HelpText declares its fields.
    HelpText help{
        .program = "ordano-store",
        .summary = "look into and mend the object store of a machine",
        .usage = {"ordano-store [--machine DIR] [--user NAME] COMMAND [ARGUMENTS]",
                  "ordano-store COMMAND --help", "ordano-store --help | --version"},
        .description = "Looks into the object store of a machine made by win (documents and compartments, each with "
                       "a header file beside it) through the system's own filing and configuration libraries, "
                       "logged in as a user. Paths are DOS paths of that machine (C:\\USERS\\ANNA\\DESKTOP). ls, show, "
                       "levels and check only read: they change no byte of the store. Only unlock and repair write, "
                       "and they say what they changed.",
        .sections = {},
    };
    std::vector<HelpEntry> entries;
    for (const CommandText& command : commands())
        entries.push_back({command.name + " " + command.arguments, command.summary});
    help.sections.push_back({"Commands", entries});
    help.sections.push_back({"Options", kToolOptions});
    std::vector<HelpEntry> details;
    for (const CommandText& command : commands()) {
        std::string text = command.description;
        // The details have no option list of their own, so the options are run into the text: for
        // check it ends with " --json: the report as one JSON object." The full stop is added
        // here, which is why the option texts carry none.
        for (const HelpEntry& option : command.options) text += " " + option.term + ": " + option.text + ".";
        details.push_back({command.name, text});
    }
    help.sections.push_back({"Command details", details});
    help.sections.push_back({"Exit status", kExitStatus});
    return help;
}

// Finds the row by its exact name, case included. An unknown name gives nullopt, which leaves the
// caller to report it. The result holds copies of the texts, so it can be changed without touching
// the table.
std::optional<HelpText> command_help(std::string_view name) {
    for (const CommandText& command : commands()) {
        if (command.name != name) continue;
        HelpText help{.program = "ordano-store " + command.name,
                      .summary = command.summary,
                      .usage = {usage_of(command)},
                      .description = command.description,
                      .sections = {}};
        // A command without options, such as show, gets no empty Options section.
        if (!command.options.empty()) help.sections.push_back({"Options", command.options});
        help.sections.push_back({"Exit status", kExitStatus});
        return help;
    }
    return std::nullopt;
}

// The names are copied from the table once, on the first call, and the same vector is returned
// from then on, so callers may keep the reference.
const std::vector<std::string>& command_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const CommandText& command : commands()) all.push_back(command.name);
        return all;
    }();
    return names;
}

} // namespace ordano::store_tool
