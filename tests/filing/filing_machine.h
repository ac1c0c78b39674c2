// A throw-away machine for the filing library's tests: the real KESTFIL and
// a stand-in KESTCONF (see fake_configuration.h) in C:\ORDANO, a fixed drive
// C:, a removable drive A: and a network drive N:, a virtual clock, and the
// library loaded and started on the test's thread.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "filing/kestfil_state.h"
#include "tests/filing/fake_configuration.h"
#include "tests/support/scratch_dir.h"
#include "winsys/base/context/task_context.h"
#include "winsys/kernel/modules/module_instance.h"
#include "winsys/kernel/modules/module_registry.h"
#include "winsys/machine/machine.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/windows.h"

namespace ordano::testing {

struct FilingMachineOptions {
    bool os2 = false;
    // The real ORDOS2 (in C:\WINDOWS), for the file primitives in OS/2 mode.
    bool ordos2 = false;
    // Boot over the folder of another machine (a second user of its drives).
    std::filesystem::path existing_folder;
};

class FilingMachine {
  public:
    explicit FilingMachine(const FilingMachineOptions& options = {});
    ~FilingMachine();

    winsys::Machine& machine() { return *machine_; }
    FakeConfiguration& config() { return *config_; }
    std::filesystem::path folder() const { return folder_; }
    std::filesystem::path host(const std::string& dos_path) const;

    void put(const std::string& dos_path, const std::string& content);
    std::string get(const std::string& dos_path) const;
    bool exists(const std::string& dos_path) const;
    void make_directory(const std::string& dos_path);

    HINSTANCE kestfil() const { return kestfil_; }
    template <typename Function>
    Function function(WORD ordinal) const {
        return reinterpret_cast<Function>(GetProcAddress(kestfil_, MAKEINTRESOURCE(ordinal)));
    }

    // Runs `body(state)` as the library's own code runs: its local heap current.
    template <typename Body>
    auto inside(Body body) {
        winsys::modules::ModuleInstance* instance = machine_->modules().find(kestfil_);
        winsys::modules::InstanceEntry entry(*instance);
        return body(dynamic_cast<filing::KestfilState&>(*instance->state));
    }

  private:
    ScratchDir scratch_;
    std::filesystem::path folder_;
    std::shared_ptr<FakeConfiguration> config_ = std::make_shared<FakeConfiguration>();
    winsys::modules::ModuleRegistry registry_;
    std::unique_ptr<winsys::Machine> machine_;
    std::unique_ptr<winsys::kernel::ScopedTaskContext> context_;
    HINSTANCE kestfil_ = 0;
};

} // namespace ordano::testing
