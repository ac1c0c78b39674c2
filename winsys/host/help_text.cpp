/*
 * Renders one HelpText either as terminal text or as roff source. Both renderers split the
 * description with paragraphs_of and reflow it with wrapped, so line breaks inside a paragraph of
 * the source text carry no meaning. as_help then lines up terms and texts in a column for each
 * section, whereas as_roff leaves that layout to roff macros and escapes the text instead.
 */
#include "winsys/host/help_text.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace winsys::host {

namespace {

constexpr std::size_t kWidth = 79;
constexpr std::size_t kWidestTerm = 28; // longer terms get their text on the next line

std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// `text` wrapped to `width`, every line after the first indented by `indent`.
std::string wrapped(std::string_view text, std::size_t indent, std::size_t width) {
    // The count starts at the indent because the caller has already filled the first line up to
    // there.
    std::string out;
    std::size_t column = indent;
    bool first = true;
    for (const std::string& word : words_of(text)) {
        // The 1 is the blank before the word: at width 79, column 70 still takes 8 letters but not
        // 9. A word longer than the width is never cut.
        if (!first && column + 1 + word.size() > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        first = false;
    }
    return out;
}

std::vector<std::string> paragraphs_of(std::string_view text) {
    std::vector<std::string> paragraphs;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find("\n\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        // Drops pieces of only blanks and newlines, such as the empty one that four newlines in a
        // row leave.
        if (piece.find_first_not_of(" \n") != std::string_view::npos) paragraphs.emplace_back(piece);
        start = end + 2;
    }
    return paragraphs;
}

// roff takes a line starting with "." or "'" as a request, and "\" as an escape.
std::string roff_text(std::string_view text) {
    std::string out;
    bool line_start = true;
    for (char c : text) {
        // "\&" prints nothing, but it keeps the dot or quote from being the first character of the
        // line.
        if (line_start && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            // A bare "-" may be set as a typographic hyphen; "\-" keeps options as they are typed.
            out += "\\-";
        } else {
            out += c;
        }
        line_start = c == '\n';
    }
    return out;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

std::string as_help(const HelpText& help) {
    std::string out;
    for (std::size_t i = 0; i < help.usage.size(); ++i) out += (i == 0 ? "usage: " : "       ") + help.usage[i] + "\n";
    for (const std::string& paragraph : paragraphs_of(help.description)) out += "\n" + wrapped(paragraph, 0, kWidth) + "\n";
    for (const HelpSection& section : help.sections) {
        out += "\n" + section.title + ":\n";
        std::size_t column = 0;
        // Terms too long for the column do not widen it. The 4 added below is two blanks before
        // the term and at least two after: a longest term of 10 puts the texts at column 14.
        for (const HelpEntry& entry : section.entries)
            if (entry.term.size() <= kWidestTerm) column = std::max(column, entry.term.size());
        column += 4;
        for (const HelpEntry& entry : section.entries) {
            std::string line = "  " + entry.term;
            if (entry.term.size() > kWidestTerm) {
                line += "\n" + std::string(column, ' ');
            } else {
                // Cannot go below zero, since this term was counted in the maximum above.
                line += std::string(column - line.size(), ' ');
            }
            out += line + wrapped(entry.text, column, kWidth) + "\n";
        }
    }
    return out;
}

std::string as_roff(const HelpText& help, std::string_view version) {
    std::string out = ".TH " + upper(help.program) + " 1 \"\" \"" + help.program + " " + std::string(version) +
                      "\" \"User Commands\"\n";
    out += ".SH NAME\n" + roff_text(help.program) + " \\- " + roff_text(help.summary) + "\n";
    // Between .nf and .fi roff does not fill, so each usage line stays on its own line.
    out += ".SH SYNOPSIS\n.nf\n";
    for (const std::string& line : help.usage) out += roff_text(line) + "\n";
    out += ".fi\n.SH DESCRIPTION\n";
    bool first = true;
    for (const std::string& paragraph : paragraphs_of(help.description)) {
        if (!first) out += ".PP\n";
        // Wrapping comes before escaping, because it can move a word that starts with a dot to the
        // start of a line.
        out += roff_text(wrapped(paragraph, 0, kWidth)) + "\n";
        first = false;
    }
    for (const HelpSection& section : help.sections) {
        out += ".SH " + upper(section.title) + "\n";
        // .TP takes the line after it as the hanging term and what follows as the indented text,
        // so the term must stay on one line.
        for (const HelpEntry& entry : section.entries)
            out += ".TP\n.B " + roff_text(entry.term) + "\n" + roff_text(wrapped(entry.text, 0, kWidth)) + "\n";
    }
    return out;
}

} // namespace winsys::host
