/*
 * Starts whatever a command line names and gives every started program an instance handle. The
 * file is found and classified by its head; a module stub becomes a scheduler task, host programs
 * and batch files become a job in the process table, and a PIF or OS/2 command file is rewritten
 * into another command line and started in its turn. A job's id is its instance handle, so the
 * module table and the process table are asked with the same number. Ended jobs are not cleared
 * away when they end but by collect_ended(), which each new start runs first.
 */
#include "winsys/kernel/programs/program_launcher.h"

#include "winsys/dos/task_dos_state.h"
#include "winsys/base/charset/code_pages.h"
#include "winsys/kernel/modules/module_name.h"
#include "winsys/kernel/programs/batch_file.h"
#include "winsys/kernel/programs/command_line.h"
#include "winsys/kernel/programs/program_file.h"
#include "winsys/kernel/tasks/scheduler.h"

#include <algorithm>
#include <array>
#include <cerrno>

namespace winsys::programs {

namespace {

using modules::LoadError;

constexpr std::array<std::string_view, 4> kProgramExtensions{".EXE", ".COM", ".BAT", ".PIF"};
// Shorter than the list above because batch_steps() accepts host executables only.
constexpr std::array<std::string_view, 2> kBatchCommandExtensions{".EXE", ".COM"};
// Also bounds a PIF, which is parsed from this same head without reading the file again.
constexpr std::size_t kHeadBytes = 4096;
constexpr std::size_t kBatchLimit = 64 * 1024;
// A PIF naming a PIF naming ...: give up rather than loop.
constexpr int kMaxIndirection = 4;
// The DOS box's text screen.
constexpr int kTerminalRows = 25;
constexpr int kTerminalColumns = 80;

// The DOS state a started task owns: the caller's drive and directories.
struct TaskDosResource final : kernel::TaskResource {
    TaskDosResource(dos::DosFileSystem& dos, HTASK task) : state(dos, task) {}
    dos::TaskDosState state;
};

// Converts byte by byte, so the length never changes. File lookup and host arguments use the
// result; a module program gets its arguments as the caller wrote them.
std::string ansi_to_oem(std::string_view ansi) {
    std::string out(ansi);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return static_cast<char>(charset::ansi_to_oem(static_cast<std::uint8_t>(c)));
    });
    return out;
}

// Turns an errno from opening the terminal or spawning the process into a WinExec failure code.
// Any error not listed counts as an invalid executable.
LoadError load_error_of_errno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: return LoadError::file_not_found;
    case EACCES:
    case EPERM: return LoadError::access_denied;
    case ENOMEM:
    case EAGAIN: return LoadError::not_enough_memory;
    default: return LoadError::invalid_executable;
    }
}

bool is_switch(std::string_view word) { return word.starts_with('/') || word.starts_with('-'); }

// True for C: and c:\x alike; the size is tested first, so a one-letter or empty word is not read
// past its end.
bool has_drive(std::string_view word) {
    return word.size() >= 2 && word[1] == ':' &&
           ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z'));
}

} // namespace

ProgramLauncher::ProgramLauncher(kernel::Scheduler& scheduler, modules::ModuleTable& modules)
    : scheduler_(scheduler), modules_(modules) {
    modules_.set_program_starter(this);
    // Last: the task's windows are destroyed in its own instance first.
    scheduler_.add_last_exit_listener([&modules](HTASK task) {
        if (const HINSTANCE instance = modules.task_instance(task))
            modules.release_program_instance(instance);
    });
}

ProgramLauncher::~ProgramLauncher() {
    // Another launcher may have registered itself since; its registration is left in place.
    if (modules_.program_starter() == this) modules_.set_program_starter(nullptr);
}

// Folds handle and failure code into one number, which WinExec's caller tells apart by the limit
// of 32.
UINT ProgramLauncher::start_program(std::string_view command_line, UINT show_command) {
    auto started = start(command_line, show_command);
    return started ? *started : static_cast<UINT>(started.error());
}

Result<HINSTANCE, LoadError> ProgramLauncher::start(std::string_view command_line, UINT show_command) {
    // Comes first so that the instances of ended DOS programs are released before a new one is
    // made. It is not repeated for the nested starts of a PIF.
    collect_ended();
    return start_at_depth(command_line, show_command, 0);
}

Result<HINSTANCE, LoadError> ProgramLauncher::start_at_depth(std::string_view command_line, UINT show,
                                                            int depth) {
    // The first file has depth 0 and depth 4 is still allowed: four PIFs may lead to a program,
    // while a fifth would start its target at depth 5 and fails.
    if (depth > kMaxIndirection) return fail(LoadError::invalid_executable);
    const ProgramAndArguments parts = split_program(command_line);
    auto found = modules_.find_file(ansi_to_oem(parts.program), kProgramExtensions);
    if (!found) return fail(found.error());
    auto head = modules_.files().read_head(*found, kHeadBytes);
    if (!head) return fail(head.error());

    const kernel::TaskContext* context = kernel::try_current_context();
    // Without a current task the file is judged as in DOS mode.
    const bool os2_mode = context != nullptr && context->os2_mode;
    const ProgramFile file = classify_program_file(*found, *head, os2_mode);
    const std::vector<std::string> words = split_dos_arguments(ansi_to_oem(parts.arguments));

    switch (file.kind) {
    case ProgramFileKind::module_stub:
        return start_module(*file.stub, std::move(*found), parts.arguments, show);
    case ProgramFileKind::host_executable: {
        auto command = host_command(*found, words);
        if (!command) return fail(command.error());
        std::vector<JobStep> steps;
        steps.push_back(JobStep{JobStepKind::run, std::move(*command), {}});
        return start_job(std::move(*found), std::move(steps), show);
    }
    case ProgramFileKind::batch: {
        auto steps = batch_steps(*found, words);
        if (!steps) return fail(steps.error());
        return start_job(std::move(*found), std::move(*steps), show);
    }
    case ProgramFileKind::pif: {
        const auto pif = read_pif(*head);
        if (!pif) return fail(LoadError::invalid_executable);
        // The PIF's own parameters come before the caller's: one naming EDIT.COM with /B, started
        // with A.TXT, gives EDIT.COM /B A.TXT.
        std::string line = pif->program + ' ' + pif->parameters + ' ' + parts.arguments;
        return start_at_depth(line, show, depth + 1);
    }
    case ProgramFileKind::os2_command: {
        // The machine's command interpreter runs it; without one there is nothing to run.
        const std::array<std::string_view, 0> exact{};
        auto interpreter = modules_.find_file("CMD.EXE", exact);
        if (!interpreter) return fail(LoadError::file_not_found);
        return start_at_depth(*interpreter + " /C " + *found + ' ' + parts.arguments, show, depth + 1);
    }
    case ProgramFileKind::not_a_program: break;
    }
    return fail(LoadError::invalid_executable);
}

// Checks that each library the module links to can be found, so that a missing one fails the start
// before an instance exists. The program's own directory is tried first, then the usual lookup,
// whose error is the one reported.
Status<LoadError> ProgramLauncher::find_links(const modules::ModuleDefinition& definition,
                                             std::string_view file_name) const {
    constexpr std::array<std::string_view, 1> library{".DLL"};
    const std::size_t cut = file_name.find_last_of("\\:");
    // Keeps the separator: C:\APPS\WRITE.EXE gives C:\APPS\. A bare file name gives an empty
    // string and skips the first try.
    const std::string beside = cut == std::string_view::npos ? std::string() : std::string(file_name.substr(0, cut + 1));
    for (const std::string& link : definition.links) {
        if (!beside.empty() && modules_.find_file(beside + link, library)) continue;
        if (auto found = modules_.find_file(link, library); !found) return fail(found.error());
    }
    return {};
}

Result<HINSTANCE, LoadError> ProgramLauncher::start_module(const modules::NeStubInfo& stub,
                                                          std::string file_name,
                                                          std::string_view arguments, UINT show) {
    const modules::ModuleDefinition* definition = modules_.registry().find(stub.module_name);
    // Both the stub in the file and the compiled-in definition must say program, so a library
    // cannot be started through either.
    if (definition == nullptr || definition->kind != modules::ModuleKind::program ||
        stub.kind != modules::ModuleKind::program)
        return fail(LoadError::invalid_executable);
    if (auto linked = find_links(*definition, file_name); !linked) return fail(linked.error());
    auto made = modules_.create_program_instance(*definition, std::move(file_name));
    if (!made) return fail(made.error());
    const HINSTANCE instance = *made;
    const HINSTANCE previous = modules_.find(instance)->previous;

    kernel::TaskContext* caller = kernel::try_current_context();
    // Prepare reads this through a plain pointer, so the caller's DOS state must still exist when
    // the new task is prepared.
    const dos::TaskDosState* parent_dos = caller != nullptr ? caller->dos_state : nullptr;

    kernel::TaskSpec task_spec;
    task_spec.name = definition->name;
    task_spec.instance = instance;
    task_spec.command_line = std::string(arguments);
    task_spec.show_command = show;
    // Sets up the task before its entry uses it: a DOS state of its own starting in the caller's
    // directories, then the instance's heap and handle as the task's current and home ones.
    task_spec.prepare = [this, instance, parent_dos](kernel::Task& task) {
        kernel::TaskContext& context = task.context();
        if (context.dos_state == nullptr && context.dos != nullptr)
            context.dos_state =
                &task.adopt(std::make_unique<TaskDosResource>(*context.dos, task.handle())).state;
        if (context.dos_state != nullptr && parent_dos != nullptr)
            context.dos_state->inherit_directories_from(*parent_dos);
        // The program's own instance is the task's home: what runs on the task
        // after WinMain returns (its windows destroyed at its end) runs in it.
        if (const modules::ModuleInstance* own = modules_.find(instance)) {
            context.local_heap = own->heap.get();
            context.module_instance = own->handle;
            context.home_heap = own->heap.get();
            context.home_instance = own->handle;
        }
        // Pairs instance and task, which the exit listener asks for when it releases the instance
        // at the task's end.
        modules_.bind_task(instance, task.handle());
    };
    task_spec.entry = [this, definition, instance, previous](kernel::Task& task) {
        // Looked up again by handle, since the entry runs later than this function and the
        // instance may be gone by then.
        const modules::ModuleInstance* own = modules_.find(instance);
        if (own == nullptr) return kernel::kTaskFaultExitCode;
        modules::InstanceEntry entry(*own);
        std::string line = task.command_line(); // the program may write into it
        return definition->win_main(instance, previous, line.data(), static_cast<int>(task.show_command()));
    };
    auto task = scheduler_.start(std::move(task_spec));
    if (!task) {
        // No task was started, so no exit will release the instance; it has to be done here.
        modules_.release_program_instance(instance);
        return fail(LoadError::out_of_memory);
    }
    return instance;
}

// With a terminal host, one pseudo-terminal serves the whole job, so a batch file's text and its
// programs' output share a box. The instance is made before the job because its handle is the
// job's id, and each later failure has to release it.
Result<HINSTANCE, LoadError> ProgramLauncher::start_job(std::string file_name, std::vector<JobStep> steps,
                                                       UINT show) {
    PseudoTerminal terminal;
    if (terminal_host_ != nullptr) {
        int error = 0;
        terminal = PseudoTerminal::open(kTerminalRows, kTerminalColumns, error);
        if (!terminal.is_open()) return fail(load_error_of_errno(error));
        for (JobStep& step : steps) {
            step.command.terminal = terminal.slave_path();
            // Setting TERM here makes spawn_host_command() leave out the host's own TERM line,
            // which describes some other terminal.
            step.command.environment.insert(step.command.environment.begin(), "TERM=xterm");
        }
    }
    auto made = modules_.create_dos_program_instance(file_name);
    if (!made) return fail(made.error());
    if (const auto error = processes_.start(*made, std::move(steps), terminal.slave_path())) {
        modules_.release_program_instance(*made);
        return fail(load_error_of_errno(*error));
    }
    if (terminal_host_ != nullptr && !terminal_host_->show(*made, file_name, std::move(terminal), show)) {
        // The job is already running, so it is killed and given up to five seconds to finish
        // before its instance goes. Its table entry stays until collect_ended() forgets it.
        processes_.end(*made);
        processes_.wait_for_end(*made, std::chrono::seconds(5));
        modules_.release_program_instance(*made);
        return fail(LoadError::out_of_memory);
    }
    return *made;
}

// Decides whether a word is a file name to translate or plain text. Existing files and directories
// become host paths. A missing name is translated only with a drive letter: C:\NEW.TXT may be a
// file to create, while a bare REPORT could be any word and is passed on as it is.
std::string ProgramLauncher::host_argument(std::string_view word) const {
    const modules::ModuleFiles& files = modules_.files();
    if (!word.empty() && !is_switch(word)) {
        if (auto full = files.full_path(word)) {
            const modules::EntryKind kind = files.probe(*full);
            const bool names_entry = kind == modules::EntryKind::file || kind == modules::EntryKind::directory;
            if (names_entry || (has_drive(word) && kind == modules::EntryKind::missing)) {
                if (auto host = files.host_path(*full)) return host->string();
            }
        }
    }
    // Anything else goes to the program literally, as the text it is.
    return charset::oem_to_utf8(word);
}

Result<HostCommand, LoadError> ProgramLauncher::host_command(std::string_view full_dos_path,
                                                           const std::vector<std::string>& words) const {
    const modules::ModuleFiles& files = modules_.files();
    auto program = files.host_path(full_dos_path);
    if (!program) return fail(program.error());
    HostCommand command;
    command.program = std::move(*program);
    for (const std::string& word : words) command.arguments.push_back(host_argument(word));
    // If the current directory cannot be resolved the field stays empty, and the process then
    // starts in ours.
    if (auto directory = files.current_directory()) {
        if (auto host = files.host_path(*directory)) command.working_directory = std::move(*host);
    }
    return command;
}

// Resolves every line before anything runs, so a batch file with a missing program on its last
// line fails as a whole instead of stopping halfway.
Result<std::vector<JobStep>, LoadError> ProgramLauncher::batch_steps(const std::string& batch_path,
                                                                     const std::vector<std::string>& words) const {
    const modules::ModuleFiles& files = modules_.files();
    auto text = files.read_head(batch_path, kBatchLimit);
    if (!text) return fail(text.error());
    std::vector<std::string> parameters{batch_path};
    parameters.insert(parameters.end(), words.begin(), words.end());

    std::vector<JobStep> steps;
    for (const BatchStep& step :
         read_batch(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), parameters)) {
        switch (step.kind) {
        case BatchStepKind::show: steps.push_back({JobStepKind::show, {}, charset::oem_to_utf8(step.text)}); continue;
        case BatchStepKind::pause: steps.push_back({JobStepKind::pause, {}, step.text}); continue;
        case BatchStepKind::stop: steps.push_back({JobStepKind::stop, {}, charset::oem_to_utf8(step.text)}); continue;
        case BatchStepKind::run: break;
        }
        // A run step must carry at least one word, since the first is taken as the program without
        // a check.
        const std::vector<std::string>& line = step.words;
        auto program = modules_.find_file(line[0], kBatchCommandExtensions);
        if (!program) return fail(program.error());
        auto head = files.read_head(*program, kHeadBytes);
        if (!head) return fail(head.error());
        // A batch file runs host programs only.
        if (classify_program_file(*program, *head, false).kind != ProgramFileKind::host_executable)
            return fail(LoadError::invalid_executable);
        auto command = host_command(*program, std::vector<std::string>(line.begin() + 1, line.end()));
        if (!command) return fail(command.error());
        // These go over the host's environment in the spawned command alone, so our own
        // environment stays as it was.
        for (const std::string& set : step.environment) command->environment.push_back(charset::oem_to_utf8(set));
        steps.push_back({JobStepKind::run, std::move(*command), {}});
    }
    return steps;
}

// A module program counts as running for as long as its instance exists, a DOS program until its
// job finishes. An unknown handle, or an instance of another kind, counts as ended.
bool ProgramLauncher::program_ended(HINSTANCE instance) {
    const modules::ModuleInstance* found = modules_.find(instance);
    if (found == nullptr) return true;
    if (found->kind == modules::InstanceKind::dos_program) return processes_.ended(instance);
    return found->kind != modules::InstanceKind::program;
}

// Only DOS programs can be ended this way; for a module program the answer is false and nothing
// happens.
bool ProgramLauncher::end_program(HINSTANCE instance) {
    const modules::ModuleInstance* found = modules_.find(instance);
    return found != nullptr && found->kind == modules::InstanceKind::dos_program &&
           processes_.end(instance);
}

bool ProgramLauncher::wait_for_program(HINSTANCE instance, std::chrono::milliseconds limit) {
    const modules::ModuleInstance* found = modules_.find(instance);
    // A module program is not waited for: the answer is its state right now, whatever the limit.
    if (found == nullptr || found->kind != modules::InstanceKind::dos_program) return program_ended(instance);
    return processes_.wait_for_end(instance, limit);
}

// Empty while the job runs and again once collect_ended() has forgotten it, so the status must be
// read before the next start.
std::optional<int> ProgramLauncher::exit_status(HINSTANCE instance) const {
    return processes_.exit_status(instance);
}

bool ProgramLauncher::hang_up_program(HINSTANCE instance) { return processes_.hang_up(instance); }

pid_t ProgramLauncher::running_process(HINSTANCE instance) const { return processes_.running_process(instance); }

// Forgetting a job does not change what program_ended() says, because an unknown job counts as
// ended. An instance still held by a task is left for the exit listener to release.
void ProgramLauncher::collect_ended() {
    for (const HostJobId id : processes_.ended_jobs()) {
        const HINSTANCE instance = static_cast<HINSTANCE>(id);
        const modules::ModuleInstance* found = modules_.find(instance);
        // A DOS box's task holds its instance until the box has gone.
        if (found != nullptr && found->kind == modules::InstanceKind::dos_program && found->task == 0)
            modules_.release_program_instance(instance);
        processes_.forget(id);
    }
}

} // namespace winsys::programs
