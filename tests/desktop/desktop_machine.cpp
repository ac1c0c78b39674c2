/*
 * Builds a complete machine in a scratch folder for one test and lets the test work and inspect
 * the desktop on it. The constructor creates the installation, fills the module registry, writes a
 * program file for each module, boots, furnishes the demo data and last attaches the driver; each
 * step relies on those before it, and a failure throws. Afterwards clicks and window lookups go
 * through the driver, while the state of the icons is read straight from the desktop's own
 * records. A small extra program, WINDOWER, stands in for another application's window.
 */
#include "tests/desktop/desktop_machine.h"

#include <cstring>
#include <stdexcept>

#include "desktop/core/items/item_record.h"
#include "host/system_installation.h"
#include "host/system_modules.h"
#include "tests/desktop/test_window_program.h"
#include "winsys/base/context/task_context.h"
#include "winsys/kernel/modules/ne_stub.h"
#include "winsys/machine/machine_builder.h"
#include "winsys/windows.h"

namespace ordano::testing {

namespace {

// Neither branch returns, so DefWindowProc sees these messages too. A command with wparam 5 turns
// the title into "command 5", which a test can read from outside.
LRESULT CALLBACK windower_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    // What it was told shows in its title.
    if (message == WM_COMMAND) SetWindowText(hwnd, ("command " + std::to_string(wparam)).c_str());
    return DefWindowProc(hwnd, message, wparam, lparam);
}

// The command line is a class name, a blank and a title, which may hold blanks itself: "ABC My
// window" gives class ABC and title "My window". Without a blank the class name is the title too.
// An empty line, or one that begins with a blank, ends the program without a window.
int windower_main(HINSTANCE instance, HINSTANCE, LPSTR command_line, int show) {
    std::string line = command_line != nullptr ? command_line : "";
    const auto blank = line.find(' ');
    const std::string class_name = line.substr(0, blank);
    const std::string title = blank == std::string::npos ? class_name : line.substr(blank + 1);
    if (class_name.empty()) return 0;
    const HWND window = make_test_window(instance, class_name.c_str(), windower_procedure, title, WS_OVERLAPPEDWINDOW,
                                         RECT{600, 400, 200, 120});
    ShowWindow(window, show);
    return run_message_loop();
}

winsys::modules::ModuleDefinition windower_definition() {
    winsys::modules::ModuleDefinition d;
    d.name = "WINDOWER";
    d.file_name = "WINDOWER.EXE";
    d.kind = winsys::modules::ModuleKind::program;
    d.description = "Another program's window";
    d.win_main = &windower_main;
    return d;
}

} // namespace

DesktopMachine::DesktopMachine(const DesktopMachineOptions& options) {
    const auto folder = scratch_.path() / "machine";
    const winsys::NewMachineOptions installed{.additions = {ordano::host::system_installation()}};
    if (auto made = winsys::create_machine(folder, installed); !made) throw std::runtime_error(made.error());
    // Left empty, the option keeps the machine.ini that create_machine made; otherwise the text
    // replaces it, and it must be in place before the boot.
    if (!options.machine_ini.empty()) {
        write_host_file(folder / "machine.ini", options.machine_ini);
        // Every drive folder the machine names, as drive_x.
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            const std::string name = std::string("drive_") + letter;
            // The name is looked for anywhere in the text, so "N = drive_n, remote" creates
            // drive_n. A folder that already exists is no error.
            if (options.machine_ini.find(name) != std::string::npos) std::filesystem::create_directories(folder / name);
        }
    }
    ordano::host::add_system_modules(registry_);
    if (!registry_.add(windower_definition())) throw std::runtime_error("WINDOWER twice");
    if (options.bait != nullptr) add_bait_program(registry_, *options.bait);
    if (options.notices != nullptr) add_notice_program(registry_, *options.notices);
    for (const winsys::modules::ModuleDefinition& program : options.programs)
        if (!registry_.add(program)) throw std::runtime_error(program.name + " twice");
    // The stubs give every registered module a file in C:\ORDANO, from where tests start programs
    // by path. The loop comes after the last registration; a module added later would have no
    // file.
    for (const winsys::modules::ModuleDefinition* module : registry_.all()) {
        auto bytes = winsys::modules::make_ne_stub(module->stub_info());
        write_host_file(folder / "drive_c" / "ORDANO" / module->file_name, std::string(bytes.begin(), bytes.end()));
    }
    // With the virtual clock, time passes as the test advances it, so timers do not depend on the
    // speed of the host.
    winsys::BootOptions boot{.prefer_virtual_clock = true};
    if (options.key_passer) {
        // KESTDKEY is resident and must be loaded before Windows, so its line stands ahead of WIN.
        write_host_file(folder / "drive_c" / "AUTOEXEC.BAT", "@ECHO OFF\r\nC:\\ORDANO\\KESTDKEY.COM\r\nWIN\r\n");
        boot.resident_programs = ordano::host::resident_programs();
    }
    auto booted = winsys::Machine::boot(folder, registry_, boot);
    if (!booted) throw std::runtime_error(booted.error());
    machine_ = std::move(*booted);
    if (options.furnish) {
        // Furnishing runs as the machine's host task, and the context ends with this block, before
        // the driver is made.
        winsys::kernel::ScopedTaskContext context(machine_->host_context());
        const std::string problem = demo::furnish_demo_machine(options.user);
        if (!problem.empty()) throw std::runtime_error(problem);
    }
    driver_ = std::make_unique<winsys::driver::Driver>(*machine_, screen_);
}

// The order matters: the programs are ended while the machine still runs, then the driver goes,
// since it refers to the machine, and the machine last.
DesktopMachine::~DesktopMachine() {
    if (driver_) driver_->quit();
    driver_.reset();
    machine_.reset();
}

std::filesystem::path DesktopMachine::host(const std::string& dos_path) const {
    auto resolved = machine_->dos().resolve_host_path(dos_path, machine_->host_dos_state());
    if (!resolved) throw std::runtime_error("no host path for " + dos_path);
    return *resolved;
}

HWND DesktopMachine::main_window() const {
    auto found = driver_->find_window("KESTRAND DESKTOP");
    return found ? *found : 0;
}

// The result is 0 both when the window is not found and when it has no control with this id.
HWND DesktopMachine::control(std::string_view window, int id) const {
    auto top = driver_->find_window(window);
    return top ? GetDlgItem(*top, id) : 0;
}

// An empty string means that no message is up. Even a box without caption and text would give "|",
// so the two cases stay apart.
std::string DesktopMachine::message() const {
    auto box = driver_->message();
    return box ? box->caption + "|" + box->text : std::string();
}

winsys::driver::Outcome DesktopMachine::open_at(std::string_view window, int column, int row) {
    const POINT p = grid_point(column, row);
    return driver_->double_click_in(window, p.x, p.y);
}

winsys::driver::Outcome DesktopMachine::click_at(std::string_view window, int column, int row) {
    const POINT p = grid_point(column, row);
    return driver_->click_in(window, p.x, p.y);
}

// Gives an empty list when the window, the desktop's module or the window's record cannot be
// found. The views are copies, so they stay valid after the unlocking but do not follow later
// changes.
std::vector<ItemView> DesktopMachine::items(std::string_view window) const {
    std::vector<ItemView> views;
    const auto hwnd = driver_->find_window(window);
    if (!hwnd) return views;
    const auto* desktop = machine_->modules().find_by_name("ORDANO");
    if (desktop == nullptr) return views;
    // The records live in the desktop's local heap.
    winsys::modules::InstanceEntry entry(*desktop);
    // The window's first extra word holds the local handle of its record. Such a handle has
    // meaning only in the desktop's own heap, so the instance entry above must stay in scope until
    // the last unlock.
    const HLOCAL record = GetWindowWord(*hwnd, 0);
    auto* w = static_cast<desktop::WindowRecord*>(LocalLock(record));
    if (w == nullptr) return views;
    for (HLOCAL handle : w->items) {
        if (handle == 0) continue;
        const auto* i = static_cast<const desktop::ItemRecord*>(LocalLock(handle));
        if (i == nullptr) continue;
        // strnlen guards against a text that fills its field without a terminator. The icon
        // rectangles are kept in content coordinates, so the scroll position is taken off to get a
        // point that can be clicked: a centre at 160 in a window scrolled down by 100 is shown at
        // 60.
        views.push_back(ItemView{.title = std::string(i->title_text, strnlen(i->title_text, sizeof i->title_text)),
                                 .dos_name = std::string(i->dos_name, strnlen(i->dos_name, sizeof i->dos_name)),
                                 .selected = i->selected != 0,
                                 .focus = i->focus != 0,
                                 .busy = i->busy != 0,
                                 .centre = POINT{static_cast<INT>((i->icon.left + i->icon.right) / 2 - w->scroll_x),
                                                 static_cast<INT>((i->icon.top + i->icon.bottom) / 2 - w->scroll_y)}});
        LocalUnlock(handle);
    }
    LocalUnlock(record);
    return views;
}

// Throws when the title is missing, so a test cannot go on to click at a made-up point. With equal
// titles the first one is taken.
ItemView DesktopMachine::item(std::string_view window, std::string_view title) const {
    for (const ItemView& v : items(window))
        if (v.title == title) return v;
    throw std::runtime_error("no item " + std::string(title));
}

std::vector<std::string> DesktopMachine::selected(std::string_view window) const {
    std::vector<std::string> titles;
    for (const ItemView& v : items(window))
        if (v.selected) titles.push_back(v.title);
    return titles;
}

std::vector<std::string> DesktopMachine::busy(std::string_view window) const {
    std::vector<std::string> titles;
    for (const ItemView& v : items(window))
        if (v.busy) titles.push_back(v.title);
    return titles;
}

// An empty string means that no item has the focus.
std::string DesktopMachine::focused(std::string_view window) const {
    for (const ItemView& v : items(window))
        if (v.focus) return v.title;
    return {};
}

// Child windows and hidden ones are left out. The titles keep the driver's window order, which
// tests rely on when they compare with ElementsAre.
std::vector<std::string> DesktopMachine::titles_of_class(const std::string& class_name) const {
    std::vector<std::string> titles;
    for (const auto& w : driver_->windows())
        if (w.depth == 0 && w.visible && w.class_name == class_name) titles.push_back(w.title);
    return titles;
}

} // namespace ordano::testing
