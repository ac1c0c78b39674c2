// The system part of the configuration library's state: the system tables and
// their cache, the conversion tables, the date and time format.
#pragma once

#include "config/system/conversion_tables.h"
#include "config/system/date_time_format.h"
#include "config/system/system_tables.h"

namespace ordano::config {

struct SystemState {
    SystemTables tables;
    ConversionTables conversion_tables;
    DateTimeFormat date_time; // the pattern starts as "y4/m2/d2" until first read
};

} // namespace ordano::config
