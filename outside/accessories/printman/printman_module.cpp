#include "outside/accessories/printman/printman_module.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "outside/accessories/printman/printer_list.h"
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
constexpr std::size_t kMaxPrinters = 100;

struct PrintmanState final : winsys::modules::ModuleState {
    HWND frame = 0;
    std::string device; // [windows] device as last read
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
    const int length = GetProfileString("devices", nullptr, "", list.data(), static_cast<int>(list.size()));
    std::vector<std::string> names;
    for (int at = 0; at < length && list[static_cast<std::size_t>(at)] != '\0';) {
        std::string name(&list[static_cast<std::size_t>(at)]);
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
    for (char c : name) text += c == '&' ? std::string("&&") : std::string(1, c);
    return text;
}

void rebuild_printer_menu(const PrintmanState& s) {
    const HMENU popup = GetSubMenu(GetMenu(s.frame), 0);
    if (popup == 0) return;
    while (GetMenuItemCount(popup) > 1) DeleteMenu(popup, 0, MF_BYPOSITION);
    const std::string current = device_name(s.device);
    UINT position = 0;
    for (std::size_t i = 0; i < s.printers.size(); ++i) {
        const Printer& p = s.printers[i];
        UINT flags = MF_BYPOSITION | MF_STRING;
        if (!p.usable()) flags |= MF_GRAYED;
        if (!current.empty() && same_printer(p.name, current)) flags |= MF_CHECKED;
        InsertMenu(popup, position++, flags, kFirstPrinterCommand + static_cast<UINT>(i), menu_text(p.name).c_str());
    }
    if (position > 0) InsertMenu(popup, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void follow_win_ini(PrintmanState& s) {
    read_win_ini(s);
    rebuild_printer_menu(s);
    InvalidateRect(s.frame, nullptr, TRUE);
}

void choose_printer(PrintmanState& s, std::size_t index) {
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
    SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(kSection));
}

void paint(HWND hwnd, const PrintmanState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT area;
    GetClientRect(hwnd, &area);
    InflateRect(&area, -8, -8);
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(dc, TRANSPARENT);
    const std::string text =
        s.device.empty() ? std::string("No default printer") : "Default printer: " + s.device;
    DrawText(dc, text.c_str(), -1, &area, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK printman_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    PrintmanState& s = state();
    switch (message) {
    case WM_COMMAND:
        if (wparam == kExitCommand) {
            DestroyWindow(hwnd);
            return 0;
        }
        if (wparam >= kFirstPrinterCommand && wparam < kFirstPrinterCommand + kMaxPrinters)
            choose_printer(s, wparam - kFirstPrinterCommand);
        return 0;
    case WM_WININICHANGE: follow_win_ini(s); return 0;
    case WM_PAINT: paint(hwnd, s); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

int printman_main(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    if (previous != 0) {
        // One print manager: a second start brings the first forward.
        if (HWND first = FindWindow(kClassName, nullptr); first != 0) {
            if (IsIconic(first)) ShowWindow(first, SW_RESTORE);
            SetActiveWindow(first);
        }
        return 0;
    }
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = printman_procedure;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(1));
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    if (RegisterClass(&wc) == 0) return 1;
    const HMENU menu = LoadMenu(instance, kMenuName);
    if (menu == 0) return 1;
    PrintmanState& s = state();
    s.frame = CreateWindow(kClassName, "Print Manager", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 400, 140,
                           0, menu, instance, nullptr);
    if (s.frame == 0) return 1;
    read_win_ini(s);
    rebuild_printer_menu(s);
    ShowWindow(s.frame, show);
    UpdateWindow(s.frame);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Ended from outside (the session's end), the window is still there: it
    // goes now, while this instance's state can still be reached.
    if (IsWindow(s.frame)) DestroyWindow(s.frame);
    return static_cast<int>(msg.wParam);
}

} // namespace

winsys::modules::ModuleDefinition printman_definition() {
    winsys::modules::ModuleDefinition definition;
    definition.name = "PRINTMAN";
    definition.file_name = "PRINTMAN.EXE";
    definition.kind = winsys::modules::ModuleKind::program;
    definition.description = "Print Manager";
    definition.resources = {printman_resources, printman_resources_size};
    definition.make_state = [] { return std::make_unique<PrintmanState>(); };
    definition.win_main = &printman_main;
    return definition;
}

} // namespace ordano::outside::printman
