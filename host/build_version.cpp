#include "host/build_version.h"

namespace ordano::host {

std::string_view build_version() { return ORDANO_VERSION; }

std::string version_line(std::string_view program) { return std::string(program) + " " + std::string(build_version()); }

} // namespace ordano::host
