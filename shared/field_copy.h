// Text copied into the fixed fields and out-buffers of the system's records
// and exports: cut to fit, always ended by a NUL.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace ordano {

// At most size - 1 bytes of `text` and a NUL; nothing without a buffer or
// room. Bytes after the NUL are left as they are. Returns the bytes copied.
inline std::size_t copy_out(char* destination, std::string_view text, std::size_t size) {
    if (destination == nullptr || size == 0) return 0;
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(destination, text.data(), length);
    destination[length] = '\0';
    return length;
}

// A record's fixed field: `text` cut to fit and the rest of the field zeroed,
// so that a record holds no stale bytes.
template <std::size_t N>
void copy_field(char (&field)[N], std::string_view text) {
    const std::size_t length = copy_out(field, text, N);
    std::memset(field + length, 0, N - length);
}

} // namespace ordano
