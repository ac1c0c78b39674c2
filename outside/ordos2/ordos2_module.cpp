#include "outside/ordos2/ordos2_module.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "outside/ordos2/file_operations.h"
#include "outside/ordos2/ordos2_exports.h"
#include "platform/platform_functions.h"

namespace ordano::outside::ordos2 {

WORD WINAPI OS2COPY(LPCSTR source, LPCSTR destination, WORD kind) { return copy_entry(source, destination, kind); }
WORD WINAPI OS2DELETE(LPCSTR path) { return delete_file(path); }
WORD WINAPI OS2RENAME(LPCSTR old_path, LPCSTR new_path) { return rename_entry(old_path, new_path); }
WORD WINAPI OS2RMDIR(LPCSTR path) { return remove_tree(path); }

void ordos2_exit(HINSTANCE) {
    Ordos2State& s = ordos2_state();
    release_input_hook(s);
    stop_playback(s);
    // (The host's own notice, 0, is named so only from the host.)
    if (s.notice_owner && (*s.notice_owner != 0 || GetCurrentTask() == 0)) NotifyUnRegister(*s.notice_owner);
}

namespace {

using winsys::modules::ExportThunk;
using winsys::modules::ModuleName;

// Runs in whichever task asks for input; enters the library for its own
// part only, so the activation and the desktop's answer run outside it.
template <ModuleName Name>
LRESULT CALLBACK playback_hook(int code, WPARAM wparam, LPARAM lparam) {
    const PlaybackTurn turn = ExportThunk<Name, &playback_turn>::call(code, lparam, GetActiveWindow());
    if (turn.pass_on) return ExportThunk<Name, &pass_playback_on>::call(code, wparam, lparam);
    if (turn.activate != 0) {
        SetActiveWindow(turn.activate);
        if (IsIconic(turn.activate)) ShowWindow(turn.activate, SW_RESTORE);
    }
    tell_playback_ended(turn);
    return turn.result;
}

template <ModuleName Name>
winsys::modules::ModuleDefinition definition(std::string description) {
    using O = platform::PlatformOrdinal;
    const auto at = []<auto Function>(O ordinal, std::string_view export_name) {
        return winsys::modules::exported<Name, Function>(static_cast<WORD>(ordinal), export_name);
    };
    winsys::modules::ModuleDefinition d;
    d.name = std::string(Name.view());
    d.file_name = d.name + ".DLL";
    d.kind = winsys::modules::ModuleKind::library;
    d.description = std::move(description);
    d.exit = &ordos2_exit;
    d.exports = {
        at.template operator()<&OS2GETBOOTDRIVE>(O::get_boot_drive, "OS2GETBOOTDRIVE"),
        at.template operator()<&OS2FILLEVENTBUFFER>(O::fill_event_buffer, "OS2FILLEVENTBUFFER"),
        at.template operator()<&OS2ISPLAYBACKFILTERSET>(O::is_playback_filter_set, "OS2ISPLAYBACKFILTERSET"),
        at.template operator()<&OS2SETFILTER>(O::set_filter, "OS2SETFILTER"),
        at.template operator()<&OS2EXECUTEPROGRAM>(O::execute_program, "OS2EXECUTEPROGRAM"),
        at.template operator()<&OS2ISQUEUEEMPTY>(O::is_queue_empty, "OS2ISQUEUEEMPTY"),
        at.template operator()<&OS2SELECTSESSION>(O::select_session, "OS2SELECTSESSION"),
        at.template operator()<&OS2SETSESSION>(O::set_session, "OS2SETSESSION"),
        at.template operator()<&OS2SETINPUTHOOK>(O::set_input_hook, "OS2SETINPUTHOOK"),
        at.template operator()<&OS2RELEASEINPUTHOOK>(O::release_input_hook, "OS2RELEASEINPUTHOOK"),
        at.template operator()<&OS2COPY>(O::copy, "OS2COPY"),
        at.template operator()<&OS2DELETE>(O::delete_file, "OS2DELETE"),
        at.template operator()<&OS2RENAME>(O::rename, "OS2RENAME"),
        at.template operator()<&OS2RMDIR>(O::remove_directory, "OS2RMDIR"),
        at.template operator()<&OS2GETAPPTYPE>(O::get_app_type, "OS2GETAPPTYPE"),
    };
    d.make_state = [] {
        auto state = std::make_unique<Ordos2State>();
        state->module_name = std::string(Name.view());
        state->playback_procedure = &playback_hook<Name>;
        state->keyboard_procedure =
            reinterpret_cast<HOOKPROC>(winsys::modules::export_thunk<Name, &KEYHOOK>());
        state->end_notice =
            reinterpret_cast<LPFNNOTIFYCALLBACK>(winsys::modules::export_thunk<Name, &task_end_notice>());
        return state;
    };
    return d;
}

} // namespace

winsys::modules::ModuleDefinition ordos2_definition(std::string_view name) {
    if (name == "ORDOS2") return definition<"ORDOS2">("Platform functions for OS/2");
    if (name == "KIOS2") return definition<"KIOS2">("Platform functions for OS/2 of the installer");
    throw std::invalid_argument("the OS/2 platform library has no module named " + std::string(name));
}

} // namespace ordano::outside::ordos2
