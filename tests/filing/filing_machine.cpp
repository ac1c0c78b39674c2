/*
 * Builds a machine folder on the host, registers the modules, writes a stub file for each, boots
 * the machine and then loads and starts the library inside it. That order matters, because the
 * stubs and the boot both work from the finished registry, and loading needs a booted machine with
 * a current task. A failing step throws, so a test never gets a half-built fixture. The file
 * helpers translate DOS paths through the booted machine and mostly work on the host files behind
 * them.
 */
#include "tests/filing/filing_machine.h"

#include <stdexcept>

#include "filing/kestfil.h"
#include "filing/kestfil_module.h"
#include "host/system_installation.h"
#include "outside/ordos2/ordos2_module.h"
#include "winsys/kernel/modules/ne_stub.h"
#include "winsys/machine/machine_builder.h"

namespace ordano::testing {

namespace {

// The folder names must match the directories the constructor makes. Tests compare dates with this
// clock setting, which appears in a header as 20030405060708.
std::string machine_ini(bool os2) {
    return std::string("[machine]\nwindows = C:\\WINDOWS\nclock = virtual 2003-04-05 06:07:08\nos2 = ") +
           (os2 ? "yes" : "no") + "\n[drives]\nC = drive_c, fixed\nA = drive_a, removable\nN = drive_n, remote\n";
}

} // namespace

FilingMachine::FilingMachine(const FilingMachineOptions& options) {
    // With an existing folder neither machine.ini nor the directories are written, so options.os2
    // has no effect there; the stubs are still rewritten.
    folder_ = options.existing_folder.empty() ? scratch_.path() / "machine" : options.existing_folder;
    if (options.existing_folder.empty()) {
        const winsys::NewMachineOptions installed{.additions = {ordano::host::system_installation()}};
        if (auto made = winsys::create_machine(folder_, installed); !made)
            throw std::runtime_error(made.error());
        write_host_file(folder_ / "machine.ini", machine_ini(options.os2));
        std::filesystem::create_directories(folder_ / "drive_a");
        std::filesystem::create_directories(folder_ / "drive_n");
        std::filesystem::create_directories(folder_ / "drive_c" / "USERS" / "ANNA" / "DESKTOP");
        std::filesystem::create_directories(folder_ / "drive_c" / "USERS" / "ANNA" / "WASTE");
    }
    if (!registry_.add(filing::kestfil_definition()) || !registry_.add(fake_configuration_module(config_)))
        throw std::runtime_error("modules defined twice");
    if (options.ordos2 && !registry_.add(outside::ordos2::ordos2_definition("ORDOS2")))
        throw std::runtime_error("ORDOS2 defined twice");
    for (const winsys::modules::ModuleDefinition* module : registry_.all()) {
        // The test's own task has no module directory to be searched: ORDOS2,
        // loaded by its bare name, lies in the Windows directory.
        const char* directory = module->name == "ORDOS2" ? "WINDOWS" : "ORDANO";
        auto bytes = winsys::modules::make_ne_stub(module->stub_info());
        write_host_file(folder_ / "drive_c" / directory / module->file_name, std::string(bytes.begin(), bytes.end()));
    }
    auto booted = winsys::Machine::boot(folder_, registry_);
    if (!booted) throw std::runtime_error(booted.error());
    machine_ = std::move(*booted);
    // The test's thread needs a task context before it calls LoadLibrary and the library's
    // functions.
    context_ = std::make_unique<winsys::kernel::ScopedTaskContext>(machine_->host_context());
    kestfil_ = LoadLibrary("C:\\ORDANO\\KESTFIL.DLL");
    // LoadLibrary reports failure as a value below 32, not as zero.
    if (kestfil_ < 32) throw std::runtime_error("KESTFIL does not load");
    auto init = function<BOOL (*)()>(41);
    if (init == nullptr || !init()) throw std::runtime_error("CFINITKESTFIL fails");
}

// Teardown reverses the constructor: the exit function runs while the library is still loaded, and
// the context taken from the machine ends before the machine does.
FilingMachine::~FilingMachine() {
    if (kestfil_ >= 32) {
        if (auto exit = function<void (*)()>(39)) exit();
        FreeLibrary(kestfil_);
    }
    context_.reset();
    machine_.reset();
}

std::filesystem::path FilingMachine::host(const std::string& dos_path) const {
    auto resolved = machine_->dos().resolve_host_path(dos_path, machine_->host_dos_state());
    if (!resolved) throw std::runtime_error("no host path for " + dos_path);
    return *resolved;
}

void FilingMachine::put(const std::string& dos_path, const std::string& content) {
    write_host_file(host(dos_path), content);
}

std::string FilingMachine::get(const std::string& dos_path) const { return read_host_file(host(dos_path)); }

// Unlike host(), a path that does not resolve counts as absent here and does not throw.
bool FilingMachine::exists(const std::string& dos_path) const {
    auto resolved = machine_->dos().resolve_host_path(dos_path, machine_->host_dos_state());
    return resolved && std::filesystem::exists(*resolved);
}

void FilingMachine::make_directory(const std::string& dos_path) {
    auto made = machine_->dos().make_directory(machine_->host_dos_state(), dos_path);
    if (!made) throw std::runtime_error("cannot make " + dos_path);
}

} // namespace ordano::testing
