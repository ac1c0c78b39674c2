// One profile (INI) file as lines: section headers, key lines and everything
// else, kept byte for byte with each line's own ending so that an edit
// changes only the lines it must.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winsys::profiles {

enum class LineKind : unsigned char {
    section, // "[name]"
    key,     // "name=value"
    other,   // comments, blank lines, anything else
};

struct ProfileLine {
    std::string text;   // the line's bytes without its ending
    std::string ending; // "\r\n", "\n", or "" for a last line without one
    LineKind kind = LineKind::other;
    std::string name;   // section or key name, blanks trimmed
    std::string folded; // the name in lower case (ANSI), for comparison
    std::string value;  // key lines: trimmed, one pair of surrounding quotes dropped
};

// The names and values a write may carry: nothing that would change the
// file's structure when read back (a line break, a key with "=", a section
// name with "]", a name that would read as a comment or a header).
bool is_valid_section_name(std::string_view section);
bool is_valid_key_name(std::string_view key);
bool is_valid_value(std::string_view value);

class ProfileDocument {
  public:
    ProfileDocument() = default;
    static ProfileDocument parse(std::string_view bytes);

    // The file's bytes.
    std::string text() const;
    const std::vector<ProfileLine>& lines() const { return lines_; }

    // The value of the first matching key of the first matching section.
    std::optional<std::string_view> find_value(std::string_view section,
                                               std::string_view key) const;

    // The key names of the first matching section in file order, each once
    // (the spelling of its first occurrence); nullopt when there is no such
    // section.
    std::optional<std::vector<std::string_view>> key_names(std::string_view section) const;

    // Replaces the first matching key of the first matching section, or adds
    // the key after that section's last key line, or appends a new section.
    // The names must pass the validity checks above.
    void set_value(std::string_view section, std::string_view key, std::string_view value);

    // Removes every matching key line of the first matching section, so the
    // key then reads as missing. False when there was none.
    bool erase_key(std::string_view section, std::string_view key);

    // Removes every section of that name: its header and each line up to the
    // next header. False when there was none.
    bool erase_section(std::string_view section);

  private:
    struct Range {
        std::size_t header;
        std::size_t end; // one past the section's last line
    };
    std::optional<Range> find_section(std::string_view folded_section) const;
    std::string_view new_line_ending() const;
    void give_ending(std::size_t index);

    std::vector<ProfileLine> lines_;
};

} // namespace winsys::profiles
