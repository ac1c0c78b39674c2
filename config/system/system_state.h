// The system part of the configuration library's state: the system tables and
// their cache, editors, conversion tables, the date and time formats.
#pragma once

namespace ordano::config {

struct SystemState {};

} // namespace ordano::config
