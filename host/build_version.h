// The version of this build, from the build (the project's version).
#pragma once

#include <string>
#include <string_view>

namespace ordano::host {

std::string_view build_version();

// One line: "win 0.1.0".
std::string version_line(std::string_view program);

} // namespace ordano::host
