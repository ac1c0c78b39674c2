// How the profile calls hand results to the caller's buffer, and how a value
// reads as a number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace winsys::profiles {

// Copies as much of `text` as fits with its NUL (size - 1 characters) and
// returns the number of characters copied. Nothing is written when size < 1.
int copy_profile_string(std::string_view text, char* buffer, int size);

// Copies the names each NUL-terminated and the list ended by an extra NUL.
// When it does not fit, the list is cut so that the double NUL still fits
// and size - 2 is returned; otherwise the characters copied without the
// last NUL.
int copy_profile_list(const std::vector<std::string_view>& names, char* buffer, int size);

// The value's leading decimal digits with an optional sign, held within the
// 16-bit range; nullopt when there are no digits.
std::optional<std::int32_t> parse_profile_int(std::string_view value);

} // namespace winsys::profiles
