// The session part of the configuration library's state: the logged-in user,
// the general settings and the tables read from the configuration file, and
// the command files open for writing and reading.
#pragma once

#include <optional>
#include <string>

#include "winsys/dos/crt/crt_handle.h"
#include "config/file/logical_line_reader.h"
#include "config/session/general_settings.h"
#include "config/tables/archives.h"
#include "config/tables/compartment_types.h"
#include "config/tables/config_table.h"
#include "config/tables/services.h"
#include "config/tables/tools.h"

namespace ordano::config {

constexpr std::size_t kUserNameLength = 24;

struct SessionState {
    std::string user_name;
    std::optional<GeneralSettings> general; // absent until first needed
    int general_holds = 0;
    ConfigTable<CompartmentType> compartment_types{compartment_type_rules()};
    ConfigTable<Archive> archives{archive_rules()};
    ConfigTable<Service> services{service_rules()};
    ConfigTable<Tool> tools{tool_rules()};
    BOOL run_entry = TRUE;
    winsys::crt::Handle command_file_out; // one command file per direction
    TextFile command_file_in;
};

} // namespace ordano::config
