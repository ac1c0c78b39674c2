/*
 * Sets up a machine in a scratch folder, boots it with the accessory programs registered, and lets
 * tests read its profile values and menus. The order matters: the folder is created first, the
 * probe's file and the extra WIN.INI lines are written into it, the programs are registered, and
 * only then is the machine booted and a driver attached. The readers use ordinary Windows calls,
 * so they work on the booted machine.
 */
#include "tests/scenarios/accessories/accessory_machine.h"

#include <stdexcept>

#include "outside/accessories/control/control_module.h"
#include "outside/accessories/printman/printman_module.h"
#include "winsys/kernel/modules/ne_stub.h"
#include "winsys/machine/machine_builder.h"
#include "winsys/windows.h"

namespace ordano::scenarios {

AccessoryMachine::AccessoryMachine(const std::string& win_ini_extra) : folder_(scratch_.path() / "machine") {
    if (auto made = winsys::create_machine(folder_, {.stubs_folder = ORDANO_STUBS}); !made)
        throw std::runtime_error(made.error());
    // The stub gives INIPROBE a program file in C:\WINDOWS; its code is registered further down.
    const auto stub = winsys::modules::make_ne_stub({"INIPROBE", winsys::modules::ModuleKind::program, "Ini Probe"});
    ordano::testing::write_host_file(folder_ / "drive_c" / "WINDOWS" / "INIPROBE.EXE",
                                     std::string(stub.begin(), stub.end()));
    // The extra text goes at the end of the file, so lines without a section heading of their own
    // fall into the last section there.
    if (!win_ini_extra.empty())
        ordano::testing::write_host_file(win_ini_file(), ordano::testing::read_host_file(win_ini_file()) + win_ini_extra);
    if (!registry_.add(ordano::outside::printman::printman_definition())) throw std::runtime_error("PRINTMAN refused");
    if (!registry_.add(ordano::outside::control::control_definition())) throw std::runtime_error("CONTROL refused");
    add_ini_probe_program(registry_, journal_);
    auto booted = winsys::Machine::boot(folder_, registry_, {.prefer_virtual_clock = true});
    if (!booted) throw std::runtime_error(booted.error());
    machine_ = std::move(*booted);
    driver_ = std::make_unique<winsys::driver::Driver>(*machine_, screen_);
}

AccessoryMachine::~AccessoryMachine() {
    // The driver was built on a reference to the machine, so it quits and goes first.
    if (driver_) driver_->quit();
    driver_.reset();
    machine_.reset();
}

std::filesystem::path AccessoryMachine::win_ini_file() const { return folder_ / "drive_c" / "WINDOWS" / "WIN.INI"; }

std::string AccessoryMachine::win_ini(const char* section, const char* key) const {
    char value[256];
    GetProfileString(section, key, "(missing)", value, sizeof value);
    return value;
}

std::vector<std::string> AccessoryMachine::popup_items(const char* window) const {
    std::vector<std::string> items;
    const auto hwnd = driver_->find_window(window);
    // A window that is not found gives an empty list, the same as a menu without items.
    if (!hwnd) return items;
    const HMENU popup = GetSubMenu(GetMenu(*hwnd), 0);
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        const UINT state = GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION);
        if ((state & MF_SEPARATOR) != 0) {
            items.push_back("-");
            continue;
        }
        char text[128] = "";
        GetMenuString(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        std::string shown;
        for (const char* c = text; *c != '\0'; ++c) {
            // A doubled '&' stands for one visible '&', so "A && B" is listed as "A & B"; a single
            // one only marks the key and is dropped.
            if (*c == '&' && c[1] == '&') shown += *++c;
            else if (*c != '&') shown += *c;
        }
        if ((state & MF_CHECKED) != 0) shown += " [checked]";
        if ((state & MF_GRAYED) != 0) shown += " [grayed]";
        items.push_back(shown);
    }
    return items;
}

} // namespace ordano::scenarios
