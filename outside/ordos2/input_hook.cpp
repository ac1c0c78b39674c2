// The input hook of OS/2 mode, where the hook library installs none: F1,
// F6 and Shift+F6 released in any program reach the desktop through the
// hook library's KESTHOOKTOGGLEHELP and KESTHOOKSELECTWINDOW.
#include <array>
#include <string>

#include "outside/ordos2/ordos2_exports.h"

namespace ordano::outside::ordos2 {

namespace {

constexpr LPARAM kReleasedBit = static_cast<LPARAM>(0x80000000u);

} // namespace

HINSTANCE load_hook_library(const Ordos2State& s) {
    std::array<char, 260> own{};
    const HINSTANCE self = GetModuleHandle(s.module_name.c_str());
    if (self == 0 || GetModuleFileName(self, own.data(), static_cast<int>(own.size())) <= 0) return 0;
    std::string path = own.data();
    const std::size_t slash = path.find_last_of("\\:");
    path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "KESTHOOK.DLL";
    const HINSTANCE library = LoadLibrary(path.c_str());
    return library >= 32 ? library : 0;
}

void release_input_hook(Ordos2State& s) {
    if (s.keyboard != 0) UnhookWindowsHookEx(s.keyboard);
    if (s.hook_library != 0) FreeLibrary(s.hook_library);
    s.keyboard = 0;
    s.input_hook_users = 0;
    s.hook_library = 0;
    s.toggle_help = nullptr;
    s.select_window = nullptr;
}

WORD WINAPI OS2SETINPUTHOOK() {
    Ordos2State& s = ordos2_state();
    if (s.keyboard != 0) {
        ++s.input_hook_users;
        return 1;
    }
    const HINSTANCE library = load_hook_library(s);
    if (library == 0) return 0;
    s.hook_library = library;
    s.toggle_help = reinterpret_cast<decltype(s.toggle_help)>(GetProcAddress(library, "KESTHOOKTOGGLEHELP"));
    s.select_window = reinterpret_cast<decltype(s.select_window)>(GetProcAddress(library, "KESTHOOKSELECTWINDOW"));
    if (s.toggle_help != nullptr && s.select_window != nullptr)
        s.keyboard = SetWindowsHookEx(WH_KEYBOARD, s.keyboard_procedure, 0, 0);
    if (s.keyboard == 0) {
        release_input_hook(s);
        return 0;
    }
    s.input_hook_users = 1;
    return 1;
}

// The hook stays while another program that set it still runs.
WORD WINAPI OS2RELEASEINPUTHOOK() {
    Ordos2State& s = ordos2_state();
    if (--s.input_hook_users <= 0) release_input_hook(s);
    return 1;
}

LRESULT CALLBACK KEYHOOK(int code, WPARAM wparam, LPARAM lparam) {
    const Ordos2State& s = ordos2_state();
    if (code == HC_ACTION && (lparam & kReleasedBit) != 0 && s.toggle_help != nullptr) {
        if (wparam == VK_F1) s.toggle_help();
        else if (wparam == VK_F6) s.select_window((GetKeyState(VK_SHIFT) & 0x8000) != 0 ? 1 : 0);
    }
    return CallNextHookEx(s.keyboard, code, wparam, lparam);
}

} // namespace ordano::outside::ordos2
