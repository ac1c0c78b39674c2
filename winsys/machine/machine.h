// A booted machine: the services of one Windows session over the machine
// folder. It owns every machine-wide service (clock, DOS file system,
// profiles, global memory, modules, tasks and program starts, graphics and
// windows) and the host's
// own boot context, in which the host thread may call the platform before
// and between tasks.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "winsys/dos/crt/crt_interrupts.h"
#include "winsys/dos/dos_file_system.h"
#include "winsys/dos/interrupt_chain.h"
#include "winsys/dosbox/dos_boxes.h"
#include "winsys/dos/task_dos_state.h"
#include "winsys/gdi/graphics_system.h"
#include "winsys/base/clock/machine_clock.h"
#include "winsys/base/context/result.h"
#include "winsys/base/context/task_context.h"
#include "winsys/base/faults/fault_injector.h"
#include "winsys/kernel/memory/global_heap.h"
#include "winsys/kernel/modules/dos_module_files.h"
#include "winsys/kernel/modules/module_registry.h"
#include "winsys/kernel/modules/module_table.h"
#include "winsys/kernel/profiles/profile_store.h"
#include "winsys/kernel/programs/program_launcher.h"
#include "winsys/kernel/tasks/scheduler.h"
#include "winsys/machine/graphics_paint_surface.h"
#include "winsys/user/controls/control_services.h"
#include "winsys/user/dialogs/dialog_manager.h"
#include "winsys/user/hooks/hook_system.h"
#include "winsys/user/menus/menu_system.h"
#include "winsys/user/msgbox/message_boxes.h"
#include "winsys/user/nonclient/window_manager.h"
#include "winsys/user/window_system.h"
#include "winsys/machine/autoexec.h"
#include "winsys/machine/machine_config.h"

namespace winsys {

struct BootOptions {
    // A scripted run uses a virtual clock when machine.ini names none.
    bool prefer_virtual_clock = false;
    dos::AttributeStoreChoice attribute_store = dos::AttributeStoreChoice::automatic;
    // DOS programs (base names, upper case) that stay resident once
    // C:\AUTOEXEC.BAT runs them before its WIN line, with the interrupts they take.
    std::vector<crt::ResidentProgramDefinition> resident_programs;
};

class Machine {
  public:
    // Reads DIR/machine.ini and C:\AUTOEXEC.BAT and brings the services up,
    // with the compiled-in modules of `registry` (which must outlive the
    // machine). Fails with a readable reason ("FILE:LINE: message" for a
    // malformed line).
    static Result<std::unique_ptr<Machine>, std::string> boot(
        const std::filesystem::path& folder, const modules::ModuleRegistry& registry,
        const BootOptions& options = {});
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    const MachineConfig& config() const { return config_; }
    const BootPlan& boot_plan() const { return plan_; }
    // What the boot noticed and the user should know (skipped AUTOEXEC lines, where
    // attributes are kept when the host has no extended attributes).
    const std::vector<std::string>& boot_notes() const { return notes_; }

    MachineClock& clock() { return *clock_; }
    FaultInjector& faults() { return faults_; }
    dos::DosFileSystem& dos() { return *dos_; }
    profiles::ProfileStore& profiles() { return profiles_; }
    memory::GlobalHeap& global_heap() { return *global_heap_; }
    modules::ModuleTable& modules() { return *modules_; }
    kernel::Scheduler& scheduler() { return *scheduler_; }
    programs::ProgramLauncher& launcher() { return *launcher_; }
    gdi::GraphicsSystem& graphics() { return *graphics_; }
    user::WindowSystem& windows() { return *windows_; }
    user::nonclient::WindowManager& window_manager() { return *window_manager_; }
    user::menus::MenuSystem& menus() { return *menus_; }
    user::msgbox::MessageBoxes& message_boxes() { return *message_boxes_; }
    user::hooks::HookSystem& hooks() { return *hooks_; }
    dos::InterruptChain& interrupts() { return interrupts_; }
    dosbox::DosBoxes& dos_boxes() { return *dos_boxes_; }

    // The session's first program: `command_line` when given, else the WIN
    // line's, else SYSTEM.INI [boot] shell. Started as WinExec would from the
    // host context; returns WinExec's result (below 32: the platform's error).
    UINT start_first_program(const std::string& command_line);
    // The command line start_first_program would use.
    std::string first_program(const std::string& command_line);

    // A context for a new task of this machine, its DOS state owned by the caller.
    kernel::TaskContext context_for(std::uint16_t task, dos::TaskDosState* dos_state);
    // The host's own context (task 0): installed on the host thread by the caller.
    kernel::TaskContext& host_context() { return host_context_; }
    dos::TaskDosState& host_dos_state() { return *host_dos_; }

  private:
    Machine(std::filesystem::path folder, MachineConfig config);

    std::filesystem::path folder_;
    MachineConfig config_;
    BootPlan plan_;
    std::string environment_block_; // the plan's environment as DOS keeps it
    std::vector<std::string> notes_;

    std::unique_ptr<MachineClock> clock_;
    FaultInjector faults_;
    std::unique_ptr<dos::DosFileSystem> dos_;
    profiles::ProfileStore profiles_;
    std::unique_ptr<memory::GlobalHeap> global_heap_;
    // The module table outlives the scheduler: ending tasks release their
    // program instances in it.
    std::unique_ptr<modules::DosModuleFiles> module_files_;
    std::unique_ptr<modules::ModuleTable> modules_;
    std::unique_ptr<kernel::Scheduler> scheduler_;
    std::unique_ptr<programs::ProgramLauncher> launcher_;
    std::unique_ptr<gdi::GraphicsSystem> graphics_;
    std::unique_ptr<GraphicsPaintSurface> paint_surface_;
    std::unique_ptr<user::WindowSystem> windows_;
    // Frames, icons, the desktop and the mouse loops: in place before any window.
    std::unique_ptr<user::nonclient::WindowManager> window_manager_;
    // The system's control classes ("button", "edit", ...); gone before the window system.
    std::unique_ptr<user::controls::ControlServices> controls_;
    std::unique_ptr<user::menus::MenuSystem> menus_;
    std::unique_ptr<user::msgbox::MessageBoxes> message_boxes_;
    std::unique_ptr<user::hooks::HookSystem> hooks_;
    std::unique_ptr<user::dialogs::DialogManager> dialogs_;
    dos::InterruptChain interrupts_;
    // Before the tasks end (the machine's destructor ends them first), after the launcher.
    std::unique_ptr<dosbox::DosBoxes> dos_boxes_;

    std::unique_ptr<dos::TaskDosState> host_dos_;
    kernel::TaskContext host_context_;
};

} // namespace winsys
