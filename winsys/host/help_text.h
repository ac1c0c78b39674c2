// A program's help, written once and shown two ways: as the text of
// `--help` and as its manual page, so the two never drift apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace winsys::host {

struct HelpEntry {
    std::string term;  // "--machine DIR", or a command's usage
    std::string text;  // what it does; may run over several sentences
};

struct HelpSection {
    std::string title; // "Options", "Commands"
    std::vector<HelpEntry> entries;
};

struct HelpText {
    std::string program;            // "win"
    std::string summary;            // one line, for the manual's NAME
    std::vector<std::string> usage; // each a whole command line
    std::string description;        // paragraphs, separated by blank lines
    std::vector<HelpSection> sections;
};

// The `--help` text: usage, description, then each section with its terms
// in a column and their texts wrapped beside them.
std::string as_help(const HelpText& help);

// The same as a roff manual page of section 1.
std::string as_roff(const HelpText& help, std::string_view version);

} // namespace winsys::host
