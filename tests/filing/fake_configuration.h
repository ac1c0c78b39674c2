// A stand-in for the configuration library with the nine functions the
// filing library binds, answering from a record the test fills in.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "winsys/kernel/modules/module_definition.h"
#include "winsys/win16_types.h"

namespace ordano::testing {

struct FakeConfiguration {
    std::string user_name = "anna";
    std::string user_directory = "C:\\USERS\\ANNA";
    std::string template_directory = "C:\\USERS\\ANNA\\TEMPLATE";
    bool hide_header_files = false;
    std::map<int, std::string> archives;      // sequence number -> directory
    struct Editor {
        char document_structure = 'f';
        INT icon = 0;
    };
    std::map<std::string, Editor> editors;    // by type_id
    WORD error = 0;                           // what SFGETERROR answers
    bool fail_user_info = false;              // SFGNGETUSERINFO fails with `error`
    int icon_lookups = 0;
};

// The module "KESTCONF" (file KESTCONF.DLL) over `configuration`.
winsys::modules::ModuleDefinition fake_configuration_module(std::shared_ptr<FakeConfiguration> configuration);

} // namespace ordano::testing
