// Parses arbitrary bytes as a profile file, looks a key up, edits it and
// checks that the edit touched nothing but its own lines.
//
// Input: section NUL key NUL value NUL file-bytes (missing parts are empty).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "winsys/kernel/profiles/profile_document.h"

namespace {

using winsys::profiles::LineKind;
using winsys::profiles::ProfileDocument;
using winsys::profiles::ProfileLine;

void require_at(bool condition, int line) {
    if (condition) return;
    std::fprintf(stderr, "profile fuzzer: check at line %d failed\n", line);
    std::abort();
}
#define require(condition) require_at((condition), __LINE__)

std::string_view take_field(std::string_view& input) {
    std::size_t nul = input.find('\0');
    std::string_view field = input.substr(0, nul);
    input.remove_prefix(nul == std::string_view::npos ? input.size() : nul + 1);
    return field;
}

// Every line of `before` but those `removable` lets go is in `after`, in
// order and with its bytes; a line may gain an ending.
template <typename Removable>
void require_lines_survive(const ProfileDocument& before, const ProfileDocument& after,
                           Removable removable) {
    const auto& old_lines = before.lines();
    const auto& new_lines = after.lines();
    std::size_t next = 0;
    for (std::size_t i = 0; i < old_lines.size(); ++i) {
        const ProfileLine& line = old_lines[i];
        if (removable(i, line)) continue;
        while (next < new_lines.size() && new_lines[next].text != line.text) ++next;
        require(next < new_lines.size());
        require(new_lines[next].ending == line.ending || line.ending.empty());
        ++next;
    }
}

// Names folded the way the document compares them.
std::string folded_key(std::string_view key) {
    return ProfileDocument::parse("[s]\n" + std::string(key) + "=").lines()[1].folded;
}
std::string folded_section(std::string_view section) {
    return ProfileDocument::parse("[" + std::string(section) + "]").lines()[0].folded;
}

// The folded name of the section each line belongs to ("" before the first).
std::vector<std::string> owners(const ProfileDocument& document) {
    std::vector<std::string> result;
    std::string current;
    for (const ProfileLine& line : document.lines()) {
        if (line.kind == LineKind::section) current = line.folded;
        result.push_back(current);
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string section(take_field(input));
    std::string key(take_field(input));
    std::string value(take_field(input));
    if (!winsys::profiles::is_valid_section_name(section)) section = "ORDANO";
    if (!winsys::profiles::is_valid_key_name(key)) key = "Directory";
    if (!winsys::profiles::is_valid_value(value)) value = "c:\\ordano";

    const ProfileDocument original = ProfileDocument::parse(input);
    require(original.text() == input);
    (void)original.find_value(section, key);
    (void)original.key_names(section);

    // A write reads back, and only the key's own line may be gone.
    ProfileDocument written = original;
    written.set_value(section, key, value);
    ProfileDocument reparsed = ProfileDocument::parse(written.text());
    require(reparsed.text() == written.text());
    auto read_back = reparsed.find_value(section, key);
    require(read_back.has_value());
    const std::string key_folded = folded_key(key);
    auto is_that_key = [&](std::size_t, const ProfileLine& line) {
        return line.kind == LineKind::key && line.folded == key_folded;
    };
    require_lines_survive(original, reparsed, is_that_key);
    auto names = reparsed.key_names(section);
    require(names.has_value() && !names->empty());

    // A deleted key reads as missing; only key lines go.
    ProfileDocument without_key = reparsed;
    without_key.erase_key(section, key);
    ProfileDocument after_key = ProfileDocument::parse(without_key.text());
    require(!after_key.find_value(section, key));
    require_lines_survive(reparsed, after_key, is_that_key);

    // A deleted section reads as missing, and other sections keep their keys.
    ProfileDocument without_section = reparsed;
    require(without_section.erase_section(section));
    ProfileDocument after_section = ProfileDocument::parse(without_section.text());
    require(!after_section.key_names(section));
    require(!after_section.find_value(section, key));
    const std::string section_folded = folded_section(section);
    const auto owner = owners(reparsed);
    require_lines_survive(reparsed, after_section, [&](std::size_t index, const ProfileLine&) {
        return owner[index] == section_folded;
    });
    return 0;
}
