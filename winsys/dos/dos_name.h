// DOS 8.3 names (OEM bytes) and the wildcard patterns of find first.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace winsys::dos {

// Upper-cases a name byte by byte in the OEM set.
std::string oem_upper_name(std::string_view name);

// A name as DOS keeps it: 1-8 name bytes, optionally a dot and 1-3 extension
// bytes, no forbidden character. Returns the normalised (upper-case, trailing
// dot dropped) form, or nullopt when the name is not valid 8.3.
std::optional<std::string> normalise_name(std::string_view name);

// A find pattern: like a name, but '?' and '*' are allowed, and "*." keeps
// its dot (names without an extension). Returns the upper-cased pattern.
std::optional<std::string> normalise_pattern(std::string_view pattern);

bool has_wildcards(std::string_view text);

// A pattern in the 11-byte blank-padded form DOS matches against.
class NamePattern {
  public:
    explicit NamePattern(std::string_view normalised_pattern);
    // `name` is a normalised name, or "." / "..".
    bool matches(std::string_view name) const;

  private:
    std::array<char, 11> fields_{};
};

} // namespace winsys::dos
