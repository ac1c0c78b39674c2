/*
 * Formats profile results for the caller's buffer and reads values as numbers. Both copy functions
 * write nothing and return 0 for a null buffer or a size below 1.
 */
#include "winsys/kernel/profiles/profile_buffers.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace winsys::profiles {

int copy_profile_string(std::string_view text, char* buffer, int size) {
    if (buffer == nullptr || size < 1) return 0;
    // One byte is kept for the NUL: "HELLO" with size 4 copies "HEL" and returns 3.
    std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

int copy_profile_list(const std::vector<std::string_view>& names, char* buffer, int size) {
    if (buffer == nullptr || size < 1) return 0;
    std::string list;
    for (std::string_view name : names) list.append(name).push_back('\0');
    auto capacity = static_cast<std::size_t>(size);
    // The names "a" and "bc" make 5 characters and need 6 bytes. With size 5 the list is cut to 3
    // characters plus two NULs, and 3 is returned.
    if (list.size() + 1 <= capacity) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        // An empty list still reads as ended by two NULs.
        if (list.empty() && capacity >= 2) buffer[1] = '\0';
        return static_cast<int>(list.size());
    }
    // A single byte has no room for two NULs, and capacity - 2 below would wrap around.
    if (capacity < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), capacity - 2);
    buffer[capacity - 2] = '\0';
    buffer[capacity - 1] = '\0';
    return size - 2;
}

std::optional<std::int32_t> parse_profile_int(std::string_view value) {
    constexpr std::int32_t lowest = -32768;
    constexpr std::int32_t highest = 65535;
    bool negative = false;
    if (!value.empty() && (value.front() == '-' || value.front() == '+')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    std::int32_t magnitude = 0;
    std::size_t digits = 0;
    for (char c : value) {
        if (c < '0' || c > '9') break;
        // Holding the magnitude at 65536 on each step keeps a long run of digits from overflowing.
        magnitude = std::min(magnitude * 10 + (c - '0'), highest + 1);
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    // "99999" gives 65535 and "-40000" gives -32768.
    return negative ? std::max(-magnitude, lowest) : std::min(magnitude, highest);
}

} // namespace winsys::profiles
