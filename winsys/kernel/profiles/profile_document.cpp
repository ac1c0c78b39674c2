/*
 * Holds a profile file as a list of lines, each keeping its exact text and ending beside the name
 * and value read from it. Parsing splits the bytes and classifies each line; text() joins them
 * again, so lines that were not edited come back byte for byte, comments and spacing included.
 * Lookups compare trimmed, case-folded names and use the first section of a name. Edits build new
 * lines through the same classifier, so a changed document reads as it would after being saved and
 * parsed again.
 */
#include "winsys/kernel/profiles/profile_document.h"

#include <algorithm>
#include <unordered_set>

#include "winsys/base/charset/code_pages.h"

namespace winsys::profiles {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// Lower case by the ANSI code page. The cast to unsigned char keeps bytes from 0x80 up from
// turning negative.
std::string fold(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        c = static_cast<char>(charset::ansi_lower(static_cast<unsigned char>(c)));
    return folded;
}

// Removes one matching outer pair only: "a b" in quotes loses them, while a lone quote or two
// different ones stay.
std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value.remove_prefix(1);
        value.remove_suffix(1);
    }
    return value;
}

bool has_line_break(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Classifies a line from its bytes.
ProfileLine make_line(std::string text, std::string ending) {
    ProfileLine line;
    line.text = std::move(text);
    line.ending = std::move(ending);
    // Viewed only after the text has moved into the line, so the view points at the line's own
    // copy.
    std::string_view body = trim(line.text);
    if (body.empty() || body.front() == ';') return line;
    if (body.front() == '[') {
        body.remove_prefix(1);
        // Without a closing bracket find gives npos and the rest of the line is the name: "[fonts"
        // opens section fonts. Text after the bracket is ignored for the name but stays in
        // line.text.
        body = trim(body.substr(0, body.find(']')));
        line.kind = LineKind::section;
        line.name = std::string(body);
        line.folded = fold(body);
        return line;
    }
    // The first equals sign divides, so "a=b=c" is key a with value b=c. Lines without one, or
    // with nothing before it, keep the default kind and are passed over by lookups.
    std::size_t equals = body.find('=');
    if (equals == std::string_view::npos) return line;
    std::string_view key = trim(body.substr(0, equals));
    if (key.empty()) return line;
    line.kind = LineKind::key;
    line.name = std::string(key);
    line.folded = fold(key);
    // Trimmed before unquoting, so blanks around the quotes go and blanks inside them stay.
    line.value = std::string(unquote(trim(body.substr(equals + 1))));
    return line;
}

} // namespace

// A closing bracket would end the name early when the header is read back.
bool is_valid_section_name(std::string_view section) {
    section = trim(section);
    return !section.empty() && !has_line_break(section) &&
           section.find(']') == std::string_view::npos;
}

// Refuses what make_line would read differently: an equals sign would cut the key short, a leading
// semicolon makes a comment and a leading bracket a section.
bool is_valid_key_name(std::string_view key) {
    key = trim(key);
    return !key.empty() && !has_line_break(key) && key.find('=') == std::string_view::npos &&
           key.front() != ';' && key.front() != '[';
}

bool is_valid_value(std::string_view value) { return !has_line_break(value); }

// A CR counts as part of the ending only right before LF; elsewhere it stays in the text. A last
// line without LF gets an empty ending, and bytes ending in LF add no empty line after it.
ProfileDocument ProfileDocument::parse(std::string_view bytes) {
    ProfileDocument document;
    while (!bytes.empty()) {
        std::size_t newline = bytes.find('\n');
        std::string_view text = bytes.substr(0, newline);
        std::string_view ending;
        if (newline == std::string_view::npos) {
            bytes = {};
        } else {
            bytes.remove_prefix(newline + 1);
            ending = "\n";
            if (!text.empty() && text.back() == '\r') {
                text.remove_suffix(1);
                ending = "\r\n";
            }
        }
        document.lines_.push_back(make_line(std::string(text), std::string(ending)));
    }
    return document;
}

std::string ProfileDocument::text() const {
    std::size_t size = 0;
    for (const ProfileLine& line : lines_) size += line.text.size() + line.ending.size();
    std::string bytes;
    bytes.reserve(size);
    for (const ProfileLine& line : lines_) bytes.append(line.text).append(line.ending);
    return bytes;
}

// Expects a name already trimmed and folded. The range runs from the header up to, not including,
// the next header or the end of the file, so keys start at header + 1.
std::optional<ProfileDocument::Range>
ProfileDocument::find_section(std::string_view folded_section) const {
    auto is_header = [](const ProfileLine& line) { return line.kind == LineKind::section; };
    auto header = std::find_if(lines_.begin(), lines_.end(), [&](const ProfileLine& line) {
        return is_header(line) && line.folded == folded_section;
    });
    if (header == lines_.end()) return std::nullopt;
    auto end = std::find_if(header + 1, lines_.end(), is_header);
    return Range{static_cast<std::size_t>(header - lines_.begin()),
                 static_cast<std::size_t>(end - lines_.begin())};
}

// The first of duplicate keys wins. The view points into this document and lasts only until it is
// changed or destroyed.
std::optional<std::string_view> ProfileDocument::find_value(std::string_view section,
                                                            std::string_view key) const {
    auto range = find_section(fold(trim(section)));
    if (!range) return std::nullopt;
    std::string folded_key = fold(trim(key));
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        const ProfileLine& line = lines_[i];
        if (line.kind == LineKind::key && line.folded == folded_key) return line.value;
    }
    return std::nullopt;
}

// nullopt means no such section, an empty list a section without keys. Names differing only in
// case are listed once, in the spelling and place of the first.
std::optional<std::vector<std::string_view>>
ProfileDocument::key_names(std::string_view section) const {
    auto range = find_section(fold(trim(section)));
    if (!range) return std::nullopt;
    std::vector<std::string_view> names;
    std::unordered_set<std::string_view> seen;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        const ProfileLine& line = lines_[i];
        if (line.kind == LineKind::key && seen.insert(line.folded).second)
            names.push_back(line.name);
    }
    return names;
}

// The first ending found stands for the file, so a file with mixed endings gets new lines in the
// style of its first.
std::string_view ProfileDocument::new_line_ending() const {
    for (const ProfileLine& line : lines_)
        if (!line.ending.empty()) return line.ending;
    return "\r\n";
}

// Needed before a line is added after what may be an unended last line; otherwise both would run
// together as one.
void ProfileDocument::give_ending(std::size_t index) {
    ProfileLine& line = lines_[index];
    if (!line.ending.empty()) return;
    line.ending = std::string(new_line_ending());
    // A CR the line ends with would otherwise merge into a CR LF ending.
    if (!line.text.empty() && line.text.back() == '\r') line.ending = "\r\n";
}

// Checks nothing itself: a key holding an equals sign would be split at it by make_line. The value
// is written as given, so outer quotes are stored but dropped on reading.
void ProfileDocument::set_value(std::string_view section, std::string_view key,
                                std::string_view value) {
    section = trim(section);
    key = trim(key);
    std::string ending(new_line_ending());
    std::string key_line = std::string(key) + "=" + std::string(value);

    auto range = find_section(fold(section));
    if (!range) {
        if (!lines_.empty()) {
            give_ending(lines_.size() - 1);
            // Keeps a blank line before the new section, unless the file already ends with one.
            if (!trim(lines_.back().text).empty()) lines_.push_back(make_line("", ending));
        }
        lines_.push_back(make_line("[" + std::string(section) + "]", ending));
        lines_.push_back(make_line(std::move(key_line), ending));
        return;
    }

    std::string folded_key = fold(key);
    // Ends at the section's last key, or its header if it has none, so a new key goes before
    // trailing blanks and comments. With the header at 0, a key at 1 and a blank at 2, it is
    // inserted at 2.
    std::size_t insert_after = range->header;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        ProfileLine& line = lines_[i];
        if (line.kind != LineKind::key) continue;
        if (line.folded == folded_key) {
            // Keeps the line's old ending, even an empty one, but takes the caller's spelling of
            // the key and drops the old indentation.
            line = make_line(std::move(key_line), std::move(line.ending));
            return;
        }
        insert_after = i;
    }
    give_ending(insert_after);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_after + 1),
                  make_line(std::move(key_line), ending));
}

// Removes every duplicate of the key in the first matching section, as a remaining one would
// otherwise become the value that find_value returns.
bool ProfileDocument::erase_key(std::string_view section, std::string_view key) {
    auto range = find_section(fold(trim(section)));
    if (!range) return false;
    std::string folded_key = fold(trim(key));
    auto first = lines_.begin() + static_cast<std::ptrdiff_t>(range->header + 1);
    auto last = lines_.begin() + static_cast<std::ptrdiff_t>(range->end);
    auto kept = std::remove_if(first, last, [&](const ProfileLine& line) {
        return line.kind == LineKind::key && line.folded == folded_key;
    });
    if (kept == last) return false;
    lines_.erase(kept, last);
    return true;
}

bool ProfileDocument::erase_section(std::string_view section) {
    std::string folded = fold(trim(section));
    bool erased = false;
    // Repeats because a section name may occur more than once. Each pass erases at least the
    // header it found, so the loop ends.
    while (auto range = find_section(folded)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
        erased = true;
    }
    return erased;
}

} // namespace winsys::profiles
