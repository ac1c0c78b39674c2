// A headless machine on the virtual clock with the whole system installed,
// furnished as the demo machine is (user "demo" and its store, or only the
// user), and the scripted driver to act on it as a person would.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/demo_machine/demo_store.h"
#include "tests/desktop/drop_bait_program.h"
#include "tests/desktop/notice_program.h"
#include "tests/support/scratch_dir.h"
#include "winsys/display/headless_screen.h"
#include "winsys/driver/driver.h"
#include "winsys/kernel/modules/module_registry.h"
#include "winsys/machine/machine.h"

namespace ordano::testing {

// The names the scenarios find the desktop's windows by: the main window's
// class, an item window's class, and the demo archive's window title.
inline constexpr char kDesktop[] = "KESTRAND DESKTOP";
inline constexpr char kItemWindow[] = "KESTRAND ARCHIVE";
inline constexpr char kArchive[] = "Office archive";

// An item of a desktop window as its record holds it.
struct ItemView {
    std::string title;
    std::string dos_name;
    bool selected = false;
    bool focus = false;
    bool busy = false;
    POINT centre{}; // of the icon, in the window's client coordinates
};

struct DesktopMachineOptions {
    demo::DemoUser user;
    bool furnish = true;           // false: no user at all
    std::string machine_ini;       // replaces the default when not empty (drive C: is drive_c)
    BaitLog* bait = nullptr;       // BAIT.EXE installed, counting its commands there
    NoticeLog* notices = nullptr;  // NOTIFY.EXE installed, sending what is pending there
    bool key_passer = false;       // KESTDKEY resident, started by AUTOEXEC.BAT before Windows
    // A test's own programs, their stubs written to C:\ORDANO as the others'.
    std::vector<winsys::modules::ModuleDefinition> programs;
};

// WINDOWER CLASS [TITLE]: a test program whose one window has that class and
// title (the title defaults to the class), standing for another program's.
// Without a class it ends at once, showing nothing: a program whose window
// the desktop never sees.

class DesktopMachine {
  public:
    explicit DesktopMachine(const DesktopMachineOptions& options = {});
    ~DesktopMachine();

    winsys::driver::Driver& driver() { return *driver_; }
    winsys::Machine& machine() { return *machine_; }
    std::filesystem::path host(const std::string& dos_path) const;

    // The desktop's main window; 0 when none.
    HWND main_window() const;
    // The control `id` of the top-level window named by title or class.
    HWND control(std::string_view window, int id) const;
    // The open message box as "caption|text", empty when none.
    std::string message() const;
    // The centre of the grid place (column, row) in a window's client area,
    // with the default icon spacing and the system font.
    static POINT grid_point(int column, int row) { return POINT{static_cast<INT>(37 + 75 * column), static_cast<INT>(32 + 64 * row)}; }
    // A double click on that place of the window named by title or class.
    winsys::driver::Outcome open_at(std::string_view window, int column, int row);
    winsys::driver::Outcome click_at(std::string_view window, int column, int row);
    // The items of a desktop window in slot order, read from its records.
    std::vector<ItemView> items(std::string_view window) const;
    ItemView item(std::string_view window, std::string_view title) const;
    // The titles of the window's selected items, of its busy items, and the focused one.
    std::vector<std::string> selected(std::string_view window) const;
    std::vector<std::string> busy(std::string_view window) const;
    std::string focused(std::string_view window) const;
    // The titles of the visible top-level windows of a class, top first.
    std::vector<std::string> titles_of_class(const std::string& class_name) const;

  private:
    ScratchDir scratch_;
    winsys::modules::ModuleRegistry registry_;
    std::unique_ptr<winsys::Machine> machine_;
    winsys::display::HeadlessScreen screen_;
    std::unique_ptr<winsys::driver::Driver> driver_;
};

} // namespace ordano::testing
