#include "outside/accessories/resview/resview_module.h"

#include <memory>
#include <string>

#include "outside/accessories/resview/resview_views.h"
#include "winsys/kernel/modules/export_thunk.h"

namespace ordano::outside::resview {

namespace {

constexpr char kUsage[] =
    "Usage: RESVIEW MODULE menu|accel|dialog|string|help|icon|cursor NAME\r"
    "or: RESVIEW changeicon KIND ID";

bool has_directory(const std::string& name) { return name.find_first_of(":\\") != std::string::npos; }

// A module file by the platform's search order, else in the system's directory.
HINSTANCE load_module(const std::string& name) {
    HINSTANCE loaded = LoadLibrary(name.c_str());
    if (loaded >= 32 || has_directory(name)) return loaded;
    char directory[67] = {};
    GetProfileString("ORDANO", "Directory", "", directory, sizeof directory);
    if (directory[0] == '\0') return loaded;
    std::string path = directory;
    if (path.back() != '\\') path += '\\';
    HINSTANCE again = LoadLibrary((path + name).c_str());
    return again >= 32 ? again : loaded;
}

int resview_main(HINSTANCE instance, HINSTANCE, LPSTR command_line, int show) {
    ResviewState& s = state();
    s.instance = instance;
    const auto request = read_request(command_line != nullptr ? command_line : "");
    if (!request) {
        tell(0, kUsage);
        return 1;
    }
    s.request = *request;
    if (!register_view_class(instance)) return 1;
    const std::string module = s.request.kind == ViewKind::change_icon ? "KESTLANG.DLL" : s.request.module;
    s.module = load_module(module);
    if (s.module < 32) {
        tell(0, "No module " + module + ".");
        return 1;
    }
    int code = 0;
    switch (s.request.kind) {
    case ViewKind::string: code = show_string(s); break;
    case ViewKind::help: code = show_help_topic(s); break;
    case ViewKind::dialog: code = show_dialog(s, show); break;
    case ViewKind::change_icon: code = show_change_icon(s, show); break;
    default: code = show_in_window(s, show); break;
    }
    FreeLibrary(s.module);
    return code;
}

} // namespace

ResviewState& state() { return winsys::modules::this_module_state<ResviewState>(); }

void tell(HWND owner, const std::string& text) { MessageBox(owner, text.c_str(), kTitle, MB_OK); }

winsys::modules::ModuleDefinition resview_definition() {
    winsys::modules::ModuleDefinition definition;
    definition.name = "RESVIEW";
    definition.file_name = "RESVIEW.EXE";
    definition.kind = winsys::modules::ModuleKind::program;
    definition.description = "Resource viewer";
    definition.make_state = [] { return std::make_unique<ResviewState>(); };
    definition.win_main = &resview_main;
    return definition;
}

} // namespace ordano::outside::resview
