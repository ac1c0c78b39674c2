/*
 * Builds the set-up of the accessory scenarios and reads back what the programs leave behind. The
 * options carry a callback that registers PRINTMAN, CONTROL and the probe, the last one being
 * handed the journal it writes to. The readers use the same profile and menu calls a Windows
 * program would, so a test sees what another program would see.
 */
#include "tests/scenarios/accessories/accessory_programs.h"

#include <stdexcept>

#include "outside/accessories/control/control_module.h"
#include "outside/accessories/printman/printman_module.h"
#include "winsys/windows.h"

namespace ordano::scenarios {

ordano::testing::ScenarioOptions accessories_and_ini_probe() {
    ordano::testing::ScenarioOptions options;
    options.stubs_folder = ORDANO_STUBS;
    options.stubs = {{"INIPROBE", "Ini Probe"}};
    options.add_programs = [](winsys::modules::ModuleRegistry& registry, ordano::testing::Journal& journal) {
        // A refused module throws, so a scenario stops at set-up and not at a later start.
        if (!registry.add(ordano::outside::printman::printman_definition()))
            throw std::runtime_error("PRINTMAN refused");
        if (!registry.add(ordano::outside::control::control_definition())) throw std::runtime_error("CONTROL refused");
        add_ini_probe_program(registry, journal);
    };
    return options;
}

std::filesystem::path win_ini_file(const ScenarioMachine& m) { return m.folder() / "drive_c" / "WINDOWS" / "WIN.INI"; }

std::string win_ini(const char* section, const char* key) {
    char value[256];
    GetProfileString(section, key, "(missing)", value, sizeof value);
    return value;
}

std::vector<std::string> popup_items(const ScenarioMachine& m, const char* window) {
    std::vector<std::string> items;
    const HWND hwnd = m.window(window);
    if (hwnd == 0) return items;
    const HMENU popup = GetSubMenu(GetMenu(hwnd), 0);
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        const UINT state = GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION);
        // A separator has no text, so it is told by its state before any text is asked for.
        if ((state & MF_SEPARATOR) != 0) {
            items.push_back("-");
            continue;
        }
        char text[128] = "";
        GetMenuString(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        std::string shown;
        for (const char* c = text; *c != '\0'; ++c) {
            // "&&" stands for one real '&' and a lone '&' marks the shortcut: "Fax && Co" gives
            // "Fax & Co", "E&xit" gives "Exit".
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
