// Text across the library's edge: null inputs read as empty, and
// out-parameters (which may be null) take at most their buffer's size.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "winsys/win16_types.h"

namespace ordano::config {

inline std::string_view in_text(LPCSTR text) { return text ? std::string_view(text) : std::string_view(); }

// Copies at most size - 1 characters and a NUL.
inline void copy_out(LPSTR destination, std::string_view text, int size) {
    if (!destination || size < 1) return;
    std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(destination, text.data(), length);
    destination[length] = '\0';
}

template <typename T, typename V>
void set_out(T* destination, V value) {
    if (destination) *destination = static_cast<T>(value);
}

} // namespace ordano::config
