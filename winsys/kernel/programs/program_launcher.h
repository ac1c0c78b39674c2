// WinExec: finds the program file by the platform's search order and starts
// what it is. A stub of a compiled-in program becomes a new program instance
// whose WinMain runs as a new task (inheriting the caller's drive and
// directories); WinExec returns once that task first waits for a message or
// ends. A host executable, a batch file or a PIF is a DOS program: a host
// process job, represented by an instance handle of its own.
#pragma once

#include "winsys/base/context/result.h"
#include "winsys/kernel/modules/module_table.h"
#include "winsys/kernel/modules/program_starter.h"
#include "winsys/kernel/programs/host_process.h"
#include "winsys/kernel/programs/terminal_host.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace winsys::kernel {
class Scheduler;
}

namespace winsys::programs {

class ProgramLauncher final : public modules::ProgramStarter {
  public:
    // Hands itself to the module table (WinExec finds it there). The module
    // table must outlive the scheduler's tasks: ended tasks release their
    // program instances in it.
    ProgramLauncher(kernel::Scheduler& scheduler, modules::ModuleTable& modules);
    ~ProgramLauncher() override;
    ProgramLauncher(const ProgramLauncher&) = delete;
    ProgramLauncher& operator=(const ProgramLauncher&) = delete;

    // The command line is ANSI text, as WinExec takes it.
    UINT start_program(std::string_view command_line, UINT show_command) override;
    Result<HINSTANCE, modules::LoadError> start(std::string_view command_line, UINT show_command);

    // DOS programs: whether it has ended (true for a handle that runs nothing),
    // ending it, and waiting for its end (for tests and the session's end).
    bool program_ended(HINSTANCE instance);
    bool end_program(HINSTANCE instance);
    bool wait_for_program(HINSTANCE instance, std::chrono::milliseconds limit);
    std::optional<int> exit_status(HINSTANCE instance) const;
    // Hangs up a DOS program's process group; the rest of its job is dropped.
    bool hang_up_program(HINSTANCE instance);
    // A batch file's PAUSE waits for a key.
    bool program_pausing(HINSTANCE instance) const { return processes_.pausing(instance); }
    // Its running host process, -1 when none runs now.
    pid_t running_process(HINSTANCE instance) const;

    // The task showing a DOS program (its DOS box) holds the program's instance.
    void bind_dos_program(HINSTANCE instance, HTASK task) { modules_.bind_task(instance, task); }

    // DOS programs start on a terminal shown by `host` from now on (null: none).
    void set_terminal_host(TerminalHost* host) { terminal_host_ = host; }

  private:
    Result<HINSTANCE, modules::LoadError> start_at_depth(std::string_view command_line, UINT show,
                                                        int depth);
    Result<HINSTANCE, modules::LoadError> start_module(const modules::NeStubInfo& stub,
                                                      std::string file_name,
                                                      std::string_view arguments, UINT show);
    Result<HINSTANCE, modules::LoadError> start_job(std::string file_name, std::vector<JobStep> steps, UINT show);
    // Each library the program links can be found (`file_name` is the program's file).
    Status<modules::LoadError> find_links(const modules::ModuleDefinition& definition,
                                          std::string_view file_name) const;
    // A command for a host program file, its arguments (OEM words) turned
    // into host paths where they name DOS entries.
    Result<HostCommand, modules::LoadError> host_command(std::string_view full_dos_path,
                                                       const std::vector<std::string>& words) const;
    Result<std::vector<JobStep>, modules::LoadError> batch_steps(
        const std::string& batch_path, const std::vector<std::string>& words) const;
    std::string host_argument(std::string_view word) const;
    // Releases the instances of DOS programs that have ended.
    void collect_ended();

    kernel::Scheduler& scheduler_;
    modules::ModuleTable& modules_;
    HostProcessTable processes_;
    TerminalHost* terminal_host_ = nullptr;
};

} // namespace winsys::programs
