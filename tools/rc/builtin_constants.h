// Named constants a script may use in ids and styles without defining them:
// the window and control styles and the virtual keys of the platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ordano::rc {

std::optional<std::int64_t> builtin_constant(std::string_view name);

} // namespace ordano::rc
