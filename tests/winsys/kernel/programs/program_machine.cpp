/*
 * Builds the machine from the bottom up: host folders, the DOS drives over them, the module table,
 * the host's task context, then the scheduler and launcher, which use what came before. The put
 * functions write straight to the host folder behind drive C:, bypassing the DOS layer. TESTAPP
 * runs inside the test process and reports through the shared journal, so tests can see how it was
 * started and when it was woken.
 */
#include "program_machine.h"

#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/kernel/modules/ne_stub.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ordano::testing {

using namespace winsys;

namespace {

// A fixed time, so the clock does not start from the host's date.
winsys::LocalTime start_time() {
    winsys::LocalTime start;
    start.year = 2003;
    start.month = 4;
    start.day = 17;
    start.hour = 9;
    return start;
}

// Only points to the journal, which must outlive every instance of the program.
struct AppState final : modules::ModuleState {
    explicit AppState(Journal& journal) : journal(&journal) {}
    Journal* journal;
};

int test_app_main(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
    kernel::TaskContext& context = kernel::current_context();
    Journal& journal = *modules::this_module_state<AppState>().journal;
    // Drive 0 means the current drive; a given drive counts from A: as 1, so C: is 3.
    const auto directory = context.dos->current_directory(*context.dos_state, 0);
    // A second start with argument one gives "run [one] show 1 second in C:\WORK entered". The
    // last word tells whether the task context already names this instance.
    journal.push_back("run [" + std::string(command_line) + "] show " + std::to_string(show) +
                      (previous != 0 ? " second" : " first") + " in " + std::string(1, context.dos_state->drive) +
                      ":\\" + (directory ? *directory : "?") +
                      (context.module_instance == instance ? " entered" : " not entered"));
    // Control goes back to the starter here, so WinExec returns while the program waits. A quit
    // ends it without the "woken" entry.
    if (kernel::Scheduler::current()->wait_until_woken() == kernel::WaitResult::quit) return 1;
    journal.push_back("woken");
    return 0;
}

} // namespace

void add_test_program(modules::ModuleRegistry& registry, Journal& journal) {
    modules::ModuleDefinition program;
    program.name = "TESTAPP";
    program.kind = modules::ModuleKind::program;
    program.win_main = &test_app_main;
    program.make_state = [&journal] { return std::make_unique<AppState>(journal); };
    if (!registry.add(std::move(program))) throw std::runtime_error("TESTAPP refused");
}

ProgramMachine::ProgramMachine() : clock(start_time()) {
    // The machine folder lies outside both drive folders, so DOS paths do not reach it.
    for (const char* folder : {"c/WINDOWS/SYSTEM", "c/WORK", "d", "machine"})
        std::filesystem::create_directories(scratch.path() / folder);
    dos = std::make_unique<dos::DosFileSystem>(
        std::vector<dos::DriveConfig>{{'C', scratch.path() / "c"}, {'D', scratch.path() / "d"}}, clock,
        scratch.path() / "machine", &faults);
    add_test_program(registry, journal);
    files = std::make_unique<modules::DosModuleFiles>(*dos);
    modules = std::make_unique<modules::ModuleTable>(registry, *files);
    host_dos = std::make_unique<dos::TaskDosState>(*dos, 0xFFFF);
    context.dos = dos.get();
    context.modules = modules.get();
    context.clock = &clock;
    context.windows_directory = "C:\\WINDOWS";
    context.dos_state = host_dos.get();
    // Makes this context the current one, which lets tests call WinExec and the module functions
    // directly.
    installed_ = std::make_unique<kernel::ScopedTaskContext>(context);
    // Tests use bare file names that depend on this directory, so a failure stops the setup at
    // once.
    if (!dos->change_directory(*host_dos, "C:\\WORK")) throw std::runtime_error("no C:\\WORK");

    // Runs for a new task and reads context at that moment, so a test can switch os2_mode after
    // construction. It captures this, so the machine must stay where it is.
    scheduler = std::make_unique<kernel::Scheduler>([this](kernel::Task& task) {
        kernel::TaskContext& own = task.context();
        own.dos = dos.get();
        own.modules = modules.get();
        own.clock = &clock;
        own.windows_directory = context.windows_directory;
        own.os2_mode = context.os2_mode;
    });
    launcher = std::make_unique<programs::ProgramLauncher>(*scheduler, *modules);
}

ProgramMachine::~ProgramMachine() {
    // The order is explicit because installed_ is declared last and would otherwise be destroyed
    // first, while launcher and scheduler still exist.
    launcher.reset();
    scheduler.reset();
    installed_.reset();
}

void ProgramMachine::put(const std::string& relative, const std::string& bytes, bool executable) {
    const auto path = host("c/" + relative);
    std::filesystem::create_directories(path.parent_path());
    write_host_file(path, bytes);
    ::chmod(path.c_str(), executable ? 0755 : 0644);
}

void ProgramMachine::put_stub(const std::string& relative, const std::string& module, modules::ModuleKind kind) {
    const auto bytes = modules::make_ne_stub(modules::NeStubInfo{module, kind, "test"});
    put(relative, std::string(bytes.begin(), bytes.end()));
}

void ProgramMachine::put_probe(const std::string& relative) {
    put(relative, read_host_file(ORDANO_ARGV_PROBE), true);
}

std::vector<std::string> ProgramMachine::probe_lines(const std::string& directory) const {
    std::istringstream text(read_host_file(host("c/" + directory + "/PROBE.OUT")));
    std::vector<std::string> lines;
    // getline drops the line breaks, and a final one adds no empty entry.
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

} // namespace ordano::testing
