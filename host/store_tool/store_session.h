// A headless session of a machine for the store tool: booted with the
// host's modules, the host context installed, the configuration library
// logged in and the filing library started, both called by ordinal.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "filing/kestfil.h"
#include "filing/kestfil_state.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/kernel/modules/module_instance.h"
#include "winsys/kernel/modules/module_table.h"
#include "winsys/base/context/result.h"
#include "winsys/base/context/task_context.h"
#include "winsys/kernel/modules/module_registry.h"
#include "winsys/machine/machine.h"

namespace ordano::store_tool {

// A message of the language library as one line for a command line: its
// line breaks as blanks, and advice about the desktop's menus left out.
std::string command_line_message(std::string_view text);

struct SessionOptions {
    std::filesystem::path machine_folder;
    std::optional<std::string> user; // else WIN.INI [ORDANO] OrdanoUser
};

struct FilingCalls {
    decltype(&CFGETERROR) get_error = nullptr;
    decltype(&CFCREATEOBJECTLIST) create_object_list = nullptr;
    decltype(&CFGETNEXTOBJECT) get_next_object = nullptr;
    decltype(&CFDELETEOBJECTLIST) delete_object_list = nullptr;
    decltype(&CFCREATELEVELLIST) create_level_list = nullptr;
    decltype(&CFGETNEXTLEVEL) get_next_level = nullptr;
    decltype(&CFDELETELEVELLIST) delete_level_list = nullptr;
    decltype(&CFCLOSEDIV) close_div = nullptr;
    decltype(&CFGETLOCALPATH) get_local_path = nullptr;
};

class StoreSession {
  public:
    // Fails with a sentence that says what is wrong.
    static winsys::Result<std::unique_ptr<StoreSession>, std::string> open(const SessionOptions& options);
    ~StoreSession();

    const FilingCalls& filing() const { return filing_; }
    // The message text of a filing error (from the language library), with its number.
    std::string message(WORD id) const;
    std::string message(filing::MessageId id) const { return message(filing::message_number(id)); }

    // Runs `work` inside the filing library's instance, with its state: for
    // the tool's reads that must not mend what they find, as the exports
    // would (a corrupt header read through them is deleted).
    template <typename Work>
    decltype(auto) in_filing_library(Work&& work) {
        winsys::modules::InstanceEntry entry(*machine_->modules().find(filing_library_));
        return work(winsys::modules::this_module_state<filing::KestfilState>());
    }
    std::string user() const { return user_; }

  private:
    StoreSession() = default;
    winsys::modules::ModuleRegistry registry_;
    std::unique_ptr<winsys::Machine> machine_;
    std::unique_ptr<winsys::kernel::ScopedTaskContext> context_;
    HINSTANCE configuration_ = 0, filing_library_ = 0, language_ = 0;
    FilingCalls filing_;
    std::string user_;
};

} // namespace ordano::store_tool
