/*
 * Shows the default printer in a small window and lets the user pick another from its first menu.
 * read_win_ini fills the module's state from WIN.INI, and rebuild_printer_menu turns that list
 * into menu items whose command numbers are list positions. A choice is only written to WIN.INI
 * and broadcast; the window's own list, check mark and text change when the broadcast reaches
 * printman_procedure, by the same path as a change made by another program.
 */
#include "outside/accessories/printman/printman_module.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "outside/accessories/printman/printer_list.h"
#include "outside/accessories/single_window/single_window.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/windows.h"

namespace ordano::outside::printman {

extern const unsigned char printman_resources[];
extern const std::size_t printman_resources_size;

namespace {

constexpr char kClassName[] = "PrintManager";
constexpr char kMenuName[] = "PrintmanMenu";
constexpr UINT kExitCommand = 1;
constexpr UINT kFirstPrinterCommand = 100;
// Bounds the list and the command numbers alike: printers take 100 to 199, clear of kExitCommand.
constexpr std::size_t kMaxPrinters = 100;

struct PrintmanState final : winsys::modules::ModuleState {
    HWND frame = 0;
    std::string device; // [windows] device as last read
    // A printer's position here is its menu command less kFirstPrinterCommand, so the menu must be
    // rebuilt whenever this list changes.
    std::vector<Printer> printers;
};

PrintmanState& state() { return winsys::modules::this_module_state<PrintmanState>(); }

std::string profile_string(const char* section, const char* key) {
    char value[256] = "";
    GetProfileString(section, key, "", value, sizeof value);
    return value;
}

std::vector<std::string> printer_names() {
    std::vector<char> list(8192, '\0');
    // A null key asks for all key names of the section, each ended by a NUL, with one more NUL
    // after the last.
    const int length = GetProfileString("devices", nullptr, "", list.data(), static_cast<int>(list.size()));
    std::vector<std::string> names;
    for (int at = 0; at < length && list[static_cast<std::size_t>(at)] != '\0';) {
        std::string name(&list[static_cast<std::size_t>(at)]);
        // Steps over the name and its NUL: in "A\0BC\0\0" `at` goes 0, 2, 5, and the empty string
        // at 5 ends the loop.
        at += static_cast<int>(name.size()) + 1;
        names.push_back(std::move(name));
    }
    return names;
}

void read_win_ini(PrintmanState& s) {
    s.device = profile_string("windows", "device");
    const std::string null_port = profile_string("windows", "NullPort");
    s.printers.clear();
    for (const std::string& name : printer_names()) {
        if (s.printers.size() == kMaxPrinters) break;
        s.printers.push_back(printer_from_entry(name, profile_string("devices", name.c_str()), null_port));
    }
}

// A name as a menu shows it: an '&' of the name is no mnemonic.
std::string menu_text(const std::string& name) {
    std::string text;
    // "A&B" becomes "A&&B", which the menu draws as "A&B".
    for (char c : name) text += c == '&' ? std::string("&&") : std::string(1, c);
    return text;
}

// The last item of the first popup is the fixed one: everything before it is deleted, and the
// printers go in ahead of it in list order. Deleting by position 0 works because the remaining
// items move up each time.
void rebuild_printer_menu(const PrintmanState& s) {
    const HMENU popup = GetSubMenu(GetMenu(s.frame), 0);
    if (popup == 0) return;
    while (GetMenuItemCount(popup) > 1) DeleteMenu(popup, 0, MF_BYPOSITION);
    const std::string current = device_name(s.device);
    UINT position = 0;
    for (std::size_t i = 0; i < s.printers.size(); ++i) {
        const Printer& p = s.printers[i];
        UINT flags = MF_BYPOSITION | MF_STRING;
        // An entry without a driver or port is still listed, but greyed so that it cannot be
        // picked.
        if (!p.usable()) flags |= MF_GRAYED;
        if (!current.empty() && same_printer(p.name, current)) flags |= MF_CHECKED;
        InsertMenu(popup, position++, flags, kFirstPrinterCommand + static_cast<UINT>(i), menu_text(p.name).c_str());
    }
    // The separator parts the printers from the fixed item and is left out when there are none.
    if (position > 0) InsertMenu(popup, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

// The order matters: the menu is built from the list just read, and the repaint then shows the new
// device text.
void follow_win_ini(PrintmanState& s) {
    read_win_ini(s);
    rebuild_printer_menu(s);
    InvalidateRect(s.frame, nullptr, TRUE);
}

void choose_printer(PrintmanState& s, std::size_t index) {
    // The index comes from a command number, which may lie in the reserved range yet past the end
    // of the list.
    if (index >= s.printers.size() || !s.printers[index].usable()) {
        MessageBeep(0);
        return;
    }
    const std::string line = device_line(s.printers[index]);
    if (!WriteProfileString("windows", "device", line.c_str())) {
        MessageBox(s.frame, "The default printer could not be written into WIN.INI.", "Print Manager",
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Every top-level window hears it, this one too: it reads WIN.INI again then.
    static const char kSection[] = "windows";
    // SendMessage returns only after the windows have handled it, so follow_win_ini has already
    // replaced s.printers by then. No reference into the old list may be used after this call.
    SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(kSection));
}

void paint(HWND hwnd, const PrintmanState& s) {
    single_window::paint_text(hwnd, s.device.empty() ? std::string("No default printer") : "Default printer: " + s.device);
}

LRESULT CALLBACK printman_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    PrintmanState& s = state();
    switch (message) {
    case WM_COMMAND:
        if (wparam == kExitCommand) {
            DestroyWindow(hwnd);
            return 0;
        }
        // Command 100 is index 0 and 199 is index 99; choose_printer checks against the real
        // count.
        if (wparam >= kFirstPrinterCommand && wparam < kFirstPrinterCommand + kMaxPrinters)
            choose_printer(s, wparam - kFirstPrinterCommand);
        return 0;
    // The section named in lparam is not looked at, so any WIN.INI change causes a fresh read.
    case WM_WININICHANGE: follow_win_ini(s); return 0;
    case WM_PAINT: paint(hwnd, s); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

int printman_main(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    PrintmanState& s = state();
    s.frame = single_window::open_window({kClassName, "Print Manager", kMenuName, printman_procedure, 400, 140},
                                         instance, previous, show, [&s](HWND frame) {
                                             // rebuild_printer_menu reaches the menu through
                                             // s.frame, so the handle is stored here first; the
                                             // outer assignment happens only once open_window has
                                             // returned.
                                             s.frame = frame;
                                             read_win_ini(s);
                                             rebuild_printer_menu(s);
                                         });
    // Having no frame is an error, exit code 1, only when there was no previous instance.
    if (s.frame == 0) return previous != 0 ? 0 : 1;
    return single_window::run_until_closed(s.frame);
}

} // namespace

winsys::modules::ModuleDefinition printman_definition() {
    winsys::modules::ModuleDefinition definition;
    definition.name = "PRINTMAN";
    definition.file_name = "PRINTMAN.EXE";
    definition.kind = winsys::modules::ModuleKind::program;
    definition.description = "Print Manager";
    definition.resources = {printman_resources, printman_resources_size};
    // Must make the same type that state() asks this_module_state for.
    definition.make_state = [] { return std::make_unique<PrintmanState>(); };
    definition.win_main = &printman_main;
    return definition;
}

} // namespace ordano::outside::printman
