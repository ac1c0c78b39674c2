// A booted headless machine on the virtual clock with the window layer's
// menus, message boxes and hooks in place, a resource library MENUTEST (a
// menu by name and by number, accelerators), and small programs run as
// tasks whose windows write what they hear into a journal.
#pragma once

#include "tests/support/scratch_dir.h"
#include "winsys/machine/machine.h"
#include "winsys/user/hooks/hook_system.h"
#include "winsys/user/menus/menu_system.h"
#include "winsys/user/msgbox/message_boxes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace winsys::user::testing {

// Menu commands of the test menu.
constexpr WORD kOpen = 100, kExit = 105, kPrinter = 210, kLarge = 300, kSmall = 301, kDelete = 1104,
               kInsert = 1100, kRefresh = 1106, kRefreshAll = 1117, kSave = 1302, kHelp = 1152;

std::vector<std::string>& journal();
// The journal lines that start with `prefix`.
std::vector<std::string> journal_lines(const std::string& prefix);

// Writes menu, command, key and character messages as lines ("COMMAND 100 0"),
// and quits its task's loop when destroyed.
LRESULT CALLBACK journal_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// A top-level "App" window titled `title`, shown, with `menu` (may be 0).
HWND create_app_window(const char* title, HMENU menu, DWORD style = 0);
int message_loop();

class MenuMachine {
  public:
    MenuMachine();
    ~MenuMachine();
    MenuMachine(const MenuMachine&) = delete;
    MenuMachine& operator=(const MenuMachine&) = delete;

    Machine& machine() { return *machine_; }
    WindowSystem& ws() { return machine_->windows(); }
    menus::MenuSystem& menus() { return machine_->menus(); }
    msgbox::MessageBoxes& boxes() { return machine_->message_boxes(); }
    hooks::HookSystem& hooks() { return machine_->hooks(); }
    HINSTANCE resources() const { return resources_; }

    HTASK start(const std::string& name, std::function<int()> main);
    void run() { ws().run_until_idle(); }
    void click(POINT screen);
    void key(WORD vk);                // press and release
    void chord(WORD modifier, WORD vk); // modifier held around vk
    RECT rect(HWND hwnd) { return ws().tree().screen_rect(hwnd); }
    // The open popup windows (class "#32768"), top first.
    std::vector<HWND> popups();

  private:
    ordano::testing::ScratchDir scratch_;
    modules::ModuleRegistry registry_;
    std::unique_ptr<Machine> machine_;
    std::unique_ptr<kernel::ScopedTaskContext> host_scope_;
    HINSTANCE resources_ = 0;
};

POINT centre(const RECT& r);

} // namespace winsys::user::testing
