#include "hooks/kesthook_module.h"

#include <memory>

#include "hooks/kesthook_exports.h"
#include "hooks/kesthook_state.h"

namespace ordano::hooks {

namespace {

using winsys::modules::exported;

// APPHOOK and PLAYBACK run in other programs' tasks and enter the library
// themselves for their own part only, so the program's procedures and the
// activation they cause run in the program's module.
template <auto Function>
winsys::modules::ExportEntry unentered(WORD ordinal, std::string_view name) {
    return winsys::modules::ExportEntry{ordinal, name, reinterpret_cast<FARPROC>(Function)};
}

} // namespace

winsys::modules::ModuleDefinition kesthook_definition() {
    winsys::modules::ModuleDefinition d;
    d.name = "KESTHOOK";
    d.file_name = "KESTHOOK.DLL";
    d.kind = winsys::modules::ModuleKind::library;
    d.description = "Hook library";
    d.exit = &kesthook_exit;
    d.exports = {
        exported<"KESTHOOK", &UIINITHOOKS>(1, "UIINITHOOKS"),
        exported<"KESTHOOK", &UIEXITHOOKS>(2, "UIEXITHOOKS"),
        exported<"KESTHOOK", &UIADDAPPLICATIONHOOK>(3, "UIADDAPPLICATIONHOOK"),
        exported<"KESTHOOK", &UIREMOVEAPPLICATIONHOOK>(4, "UIREMOVEAPPLICATIONHOOK"),
        exported<"KESTHOOK", &UIGETWINDOWFROMPROGRAM>(5, "UIGETWINDOWFROMPROGRAM"),
        exported<"KESTHOOK", &UIGETNEXTTASKFILE>(6, "UIGETNEXTTASKFILE"),
        exported<"KESTHOOK", &UIFILLEVENTBUFFER>(7, "UIFILLEVENTBUFFER"),
        exported<"KESTHOOK", &UISETFILTER>(8, "UISETFILTER"),
        exported<"KESTHOOK", &UIISPLAYBACKFILTERSET>(9, "UIISPLAYBACKFILTERSET"),
        exported<"KESTHOOK", &KEYHOOK>(10, "KEYHOOK"),
        unentered<&APPHOOK>(11, "APPHOOK"),
        unentered<&PLAYBACK>(12, "PLAYBACK"),
        exported<"KESTHOOK", &KESTHOOKPLAYBACKREADY>(13, "KESTHOOKPLAYBACKREADY"),
        exported<"KESTHOOK", &KESTHOOKSELECTSESSION>(14, "KESTHOOKSELECTSESSION"),
        exported<"KESTHOOK", &KESTHOOKTOGGLEHELP>(15, "KESTHOOKTOGGLEHELP"),
        exported<"KESTHOOK", &KESTHOOKSELECTWINDOW>(16, "KESTHOOKSELECTWINDOW"),
    };
    d.make_state = [] { return std::make_unique<KesthookState>(); };
    return d;
}

} // namespace ordano::hooks
