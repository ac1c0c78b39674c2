// Text across the library's edge: null inputs read as empty, and
// out-parameters (which may be null) take at most their buffer's size.
#pragma once

#include <string_view>

#include "shared/field_copy.h"
#include "winsys/win16_types.h"

namespace ordano::config {

inline std::string_view in_text(LPCSTR text) { return text ? std::string_view(text) : std::string_view(); }

template <typename T, typename V>
void set_out(T* destination, V value) {
    if (destination) *destination = static_cast<T>(value);
}

} // namespace ordano::config
