/*
 * Brings one session up and takes it down again. boot loads the settings, creates the services in
 * the order they depend on each other, and reads the start-up batch file as soon as the DOS layer
 * works, because the module search path and the environment block come from it. Tasks and the host
 * thread reach the services through the raw pointers that context_for puts in a TaskContext, so
 * the services must outlive the tasks. Once boot has succeeded, start_first_program chooses a
 * command line and passes it to the launcher.
 */
#include "winsys/machine/machine.h"

#include <fstream>

#include "winsys/gdi/gdi_types.h"
#include "winsys/gdi/win_ini_look.h"
#include "winsys/kernel/modules/module_instance.h"
#include "winsys/kernel/modules/module_resources.h"
#include "winsys/kernel/profiles/profile_api.h"
#include "winsys/kernel/programs/program_api.h"
#include <sstream>

namespace winsys {

namespace fs = std::filesystem;

namespace {

// A start time in the configuration wins over the option. A scripted run without one begins at the
// same fixed time on every run.
std::unique_ptr<MachineClock> make_clock(const MachineConfig& config, const BootOptions& options) {
    if (config.virtual_clock_start) return std::make_unique<MachineClock>(*config.virtual_clock_start);
    if (options.prefer_virtual_clock)
        return std::make_unique<MachineClock>(*parse_local_time("1994-06-01 09:00:00"));
    return std::make_unique<MachineClock>();
}

Result<std::vector<dos::DriveConfig>, std::string> drive_map(const fs::path& folder,
                                                             const MachineConfig& config) {
    std::vector<dos::DriveConfig> drives;
    for (const MachineDrive& d : config.drives) {
        // A relative folder is taken from the machine folder, not from the current directory of
        // the host process.
        fs::path root = fs::path(d.folder).is_absolute() ? fs::path(d.folder) : folder / d.folder;
        std::error_code error;
        // weakly_canonical also accepts a path that does not exist, so is_directory has to decide
        // whether the folder is there. An error in either call counts as not present.
        fs::path canonical = fs::weakly_canonical(root, error);
        bool present = !error && fs::is_directory(canonical, error);
        // A removable drive without its folder is a drive without a disk in it.
        if (!present && d.type != dos::DriveType::removable)
            return fail(std::string("drive ") + d.letter + ": needs its host folder " + root.string());
        // A removable drive without its folder keeps its unresolved root and is marked not ready,
        // so the drive letter still exists.
        drives.push_back(dos::DriveConfig{.letter = d.letter,
                                          .host_root = present ? canonical : root,
                                          .type = d.type,
                                          .write_protected = d.write_protected,
                                          .not_ready = d.not_ready || !present,
                                          .limit_kb = d.limit_kb});
    }
    return drives;
}

// C:\AUTOEXEC.BAT through the DOS layer, as DOS would read it at boot.
std::optional<std::string> read_dos_file(dos::DosFileSystem& dos, dos::TaskDosState& task,
                                         std::string_view path) {
    // An empty file gives an empty string, not nullopt, so boot reports the file as missing only
    // when its path does not resolve or it cannot be opened.
    auto host = dos.resolve_host_path(path, task);
    if (!host) return std::nullopt;
    std::ifstream in(*host, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The window layer's frame geometry, from the metrics the graphics draw with.
user::UserSettings window_settings(const MachineConfig& config, const gdi::SystemMetrics& metrics) {
    user::UserSettings settings;
    settings.screen = RECT{0, 0, static_cast<INT>(config.screen_width),
                           static_cast<INT>(config.screen_height)};
    settings.metrics = user::FrameMetrics{.caption_height = metrics.get(SM_CYCAPTION),
                                          .border = metrics.get(SM_CXBORDER),
                                          .thick_frame = metrics.get(SM_CXFRAME),
                                          .dialog_frame = metrics.get(SM_CXDLGFRAME),
                                          .vscroll_width = metrics.get(SM_CXVSCROLL),
                                          .hscroll_height = metrics.get(SM_CYHSCROLL),
                                          .menu_height = metrics.get(SM_CYMENU),
                                          .icon_size = metrics.get(SM_CXICON),
                                          .size_button = metrics.get(SM_CXSIZE)};
    settings.double_click_width = metrics.get(SM_CXDOUBLECLK);
    settings.double_click_height = metrics.get(SM_CYDOUBLECLK);
    return settings;
}

} // namespace

// Leaves the service pointers null. Only boot fills them, so the accessors may be used only on a
// machine that boot has returned.
Machine::Machine(fs::path folder, MachineConfig config)
    : folder_(std::move(folder)), config_(std::move(config)) {}

Machine::~Machine() {
    // Tasks end first, while every service their exit listeners reach is alive.
    if (scheduler_) {
        scheduler_->end_session();
        scheduler_->join_all();
    }
}

Result<std::unique_ptr<Machine>, std::string> Machine::boot(const fs::path& folder,
                                                            const modules::ModuleRegistry& registry,
                                                            const BootOptions& options) {
    auto config = load_machine_ini(folder.string());
    if (!config) return fail(config.error().text());
    // Bad settings and missing drive folders are reported here, before any service exists.
    auto drives = drive_map(folder, *config);
    if (!drives) return fail(drives.error());

    std::unique_ptr<Machine> machine(new Machine(folder, std::move(*config)));
    Machine& m = *machine;
    m.clock_ = make_clock(m.config_, options);
    m.dos_ = std::make_unique<dos::DosFileSystem>(std::move(*drives), *m.clock_, m.folder_, &m.faults_,
                                                  options.attribute_store);
    m.global_heap_ = std::make_unique<memory::GlobalHeap>();
    // Made this early because resolving the path of AUTOEXEC.BAT needs a task's DOS state, and no
    // task exists yet.
    m.host_dos_ = std::make_unique<dos::TaskDosState>(*m.dos_, 0);

    if (m.dos_->attribute_store() == dos::AttributeStoreKind::side_record)
        m.notes_.push_back("the host folders have no extended attributes: DOS attributes are kept "
                           "in a side record in the machine folder");

    if (auto autoexec = read_dos_file(*m.dos_, *m.host_dos_, "C:\\AUTOEXEC.BAT")) {
        std::vector<std::string> resident_names;
        for (const auto& program : options.resident_programs) resident_names.push_back(program.name);
        m.plan_ = read_autoexec(*autoexec, "C:\\AUTOEXEC.BAT", resident_names);
        // The outer loop follows the plan, so interrupts are taken in the order the batch file ran
        // the programs, not in the order of the options. A definition without a make function
        // stays listed as resident but adds nothing to the chain.
        for (const std::string& name : m.plan_.resident)
            for (const auto& program : options.resident_programs)
                if (program.name == name && program.make) m.interrupts_.add_resident(program.make());
        for (const ConfigError& warning : m.plan_.warnings) m.notes_.push_back(warning.text());
    } else {
        m.notes_.push_back("C:\\AUTOEXEC.BAT is missing: the DOS environment is empty");
    }

    // Each string ends in a zero and one more zero ends the block: PATH=A and TEMP=B become
    // "PATH=A\0TEMP=B\0\0". With no variables the block is the single closing zero.
    for (const std::string& line : environment_strings(m.plan_)) {
        m.environment_block_ += line;
        m.environment_block_ += '\0';
    }
    m.environment_block_ += '\0';

    const std::string* path = m.plan_.variable("PATH");
    m.module_files_ = std::make_unique<modules::DosModuleFiles>(*m.dos_);
    m.modules_ = std::make_unique<modules::ModuleTable>(
        registry, *m.module_files_,
        modules::ModuleTableOptions{.path_variable = path ? *path : "",
                                    .global_heap = m.global_heap_.get()});
    // Every task starts with the machine's services; the launcher adds the
    // task's own DOS state.
    m.scheduler_ = std::make_unique<kernel::Scheduler>([&m](kernel::Task& task) {
        // The assignment replaces the whole context, so the DOS state already in it is passed
        // through or it would be lost. The pointers are read when the hook runs, which lets it be
        // set up here while graphics_ and windows_ are still null. m refers to the heap object and
        // stays valid when boot returns the unique_ptr.
        task.context() = m.context_for(task.handle(), task.context().dos_state);
    });
    m.launcher_ = std::make_unique<programs::ProgramLauncher>(*m.scheduler_, *m.modules_);
    m.graphics_ = std::make_unique<gdi::GraphicsSystem>(m.config_.screen_width, m.config_.screen_height);
    m.paint_surface_ = std::make_unique<GraphicsPaintSurface>(*m.graphics_);
    m.windows_ = std::make_unique<user::WindowSystem>(
        *m.scheduler_, *m.clock_, window_settings(m.config_, m.graphics_->metrics()));
    m.windows_->painting().set_surface(m.paint_surface_.get());
    // A program's classes last while a copy of it runs, so a program
    // started again registers them anew.
    m.windows_->hooks().program_module = [&m](HINSTANCE handle) {
        // An unknown handle or a module that is not a program gives an empty name.
        const modules::ModuleInstance* instance = m.modules_->find(handle);
        return instance != nullptr && instance->kind == modules::InstanceKind::program ? instance->module_name
                                                                                        : std::string{};
    };
    m.windows_->hooks().last_copy_ending = [&m](HTASK task) {
        const modules::ModuleInstance* instance = m.modules_->find(m.modules_->task_instance(task));
        if (instance == nullptr || instance->kind != modules::InstanceKind::program) return std::string{};
        // A count of 1 is the ending task's own copy. With two copies running, the first to end
        // gives an empty name, and only the second gives the module name.
        return m.modules_->running_copies(instance->module_name) == 1 ? instance->module_name : std::string{};
    };
    // The arrow is the cursor from the start, and over every frame.
    m.windows_->settings().arrow_cursor = modules::load_cursor(*m.modules_, 0, IDC_ARROW);
    m.windows_->input().set_cursor(m.windows_->settings().arrow_cursor);
    m.window_manager_ = std::make_unique<user::nonclient::WindowManager>(*m.windows_);
    m.controls_ = user::controls::register_control_classes(
        *m.windows_, {.arrow = m.windows_->settings().arrow_cursor, .ibeam = modules::load_cursor(*m.modules_, 0, IDC_IBEAM)});
    m.menus_ = std::make_unique<user::menus::MenuSystem>(*m.windows_);
    m.message_boxes_ = std::make_unique<user::msgbox::MessageBoxes>(*m.windows_);
    m.hooks_ = std::make_unique<user::hooks::HookSystem>(*m.windows_);
    m.dialogs_ = user::dialogs::register_dialog_class(*m.windows_);
    m.dos_boxes_ = std::make_unique<dosbox::DosBoxes>(*m.windows_, *m.launcher_, m.interrupts_);
    // context_for copies the pointers as they are at the moment of the call, so the host context
    // is made only after the services it lists. Made earlier, it would keep null pointers for
    // good.
    m.host_context_ = m.context_for(0, m.host_dos_.get());
    {
        // WIN.INI is read through the profile calls, which work on the current task context. The
        // block limits how long the host context stands in for one.
        kernel::ScopedTaskContext host(m.host_context_);
        gdi::load_look_from_win_ini(*m.graphics_);
    }
    return machine;
}

std::string Machine::first_program(const std::string& command_line) {
    if (!command_line.empty()) return command_line;
    if (plan_.first_program) {
        std::string line = *plan_.first_program;
        if (!plan_.first_program_arguments.empty()) line += " " + plan_.first_program_arguments;
        return line;
    }
    kernel::ScopedTaskContext host(host_context_);
    char shell[128] = {};
    // progman.exe is used when the entry is missing. The result is cut to 127 characters plus the
    // closing zero, and a file name without a directory is looked up in the Windows directory.
    GetPrivateProfileString("boot", "shell", "progman.exe", shell, sizeof shell, "system.ini");
    return shell;
}

UINT Machine::start_first_program(const std::string& command_line) {
    std::string line = first_program(command_line);
    // No task is running on the host thread, so the host context acts as the caller of the program
    // start.
    kernel::ScopedTaskContext host(host_context_);
    return launcher_->start_program(line, SW_SHOWNORMAL);
}

// Owns nothing: the context is valid only while this machine and the given DOS state live. Every
// context points to the same environment block, so a change to that string would show in all of
// them.
kernel::TaskContext Machine::context_for(std::uint16_t task, dos::TaskDosState* dos_state) {
    kernel::TaskContext context;
    context.dos = dos_.get();
    context.profiles = &profiles_;
    context.global_heap = global_heap_.get();
    context.clock = clock_.get();
    context.faults = &faults_;
    context.interrupts = &interrupts_;
    context.os2_mode = config_.os2_mode;
    context.windows_directory = config_.windows_directory;
    context.dos_environment = &environment_block_;
    context.task = task;
    context.dos_state = dos_state;
    context.modules = modules_.get();
    context.scheduler = scheduler_.get();
    context.gdi = graphics_.get();
    context.user = windows_.get();
    return context;
}

} // namespace winsys
