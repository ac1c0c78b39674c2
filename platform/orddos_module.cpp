#include "platform/orddos_module.h"

#include "platform/platform_functions.h"
#include "winsys/kernel/modules/export_thunk.h"

namespace ordano::platform {

namespace {

WORD WINAPI OS2GETBOOTDRIVE() { return 'c'; }
INT WINAPI OS2FILLEVENTBUFFER(WORD, WORD, LPBYTE, WORD, WORD, WORD) { return 0; }
WORD WINAPI OS2ISPLAYBACKFILTERSET() { return 0; }
WORD WINAPI OS2SETFILTER(WORD) { return 0; }
WORD WINAPI OS2EXECUTEPROGRAM(LPCSTR, LPCSTR, WORD, LPBYTE, WORD, WORD, WORD, WORD, LPWORD session, LPWORD second, WORD) {
    if (session != nullptr) *session = 0;
    if (second != nullptr) *second = 0;
    return 0;
}
WORD WINAPI OS2ISQUEUEEMPTY(LPWORD session) {
    if (session != nullptr) *session = 0;
    return 0;
}
WORD WINAPI OS2SELECTSESSION(WORD) { return 0; }
WORD WINAPI OS2SETSESSION(WORD) { return 0; }
WORD WINAPI OS2SETINPUTHOOK() { return 1; }
WORD WINAPI OS2RELEASEINPUTHOOK() { return 1; }
WORD WINAPI OS2COPY(LPCSTR, LPCSTR, WORD) { return 1; }
WORD WINAPI OS2DELETE(LPCSTR) { return 1; }
WORD WINAPI OS2RENAME(LPCSTR, LPCSTR) { return 0; }
WORD WINAPI OS2RMDIR(LPCSTR) { return 1; }
WORD WINAPI OS2GETAPPTYPE(LPCSTR, LPSTR, LPWORD) { return 0; }

// The one data segment holds nothing; starting needs nothing.
BOOL library_start(HINSTANCE) { return TRUE; }

template <auto Function>
winsys::modules::ExportEntry at(PlatformOrdinal ordinal, std::string_view name) {
    return winsys::modules::exported<"ORDDOS", Function>(static_cast<WORD>(ordinal), name);
}

} // namespace

winsys::modules::ModuleDefinition orddos_definition() {
    using O = PlatformOrdinal;
    winsys::modules::ModuleDefinition d;
    d.name = "ORDDOS";
    d.file_name = "ORDDOS.DLL";
    d.kind = winsys::modules::ModuleKind::library;
    d.description = "Platform functions for DOS";
    d.start = &library_start;
    d.exports = {
        at<&OS2GETBOOTDRIVE>(O::get_boot_drive, "OS2GETBOOTDRIVE"),
        at<&OS2FILLEVENTBUFFER>(O::fill_event_buffer, "OS2FILLEVENTBUFFER"),
        at<&OS2ISPLAYBACKFILTERSET>(O::is_playback_filter_set, "OS2ISPLAYBACKFILTERSET"),
        at<&OS2SETFILTER>(O::set_filter, "OS2SETFILTER"),
        at<&OS2EXECUTEPROGRAM>(O::execute_program, "OS2EXECUTEPROGRAM"),
        at<&OS2ISQUEUEEMPTY>(O::is_queue_empty, "OS2ISQUEUEEMPTY"),
        at<&OS2SELECTSESSION>(O::select_session, "OS2SELECTSESSION"),
        at<&OS2SETSESSION>(O::set_session, "OS2SETSESSION"),
        at<&OS2SETINPUTHOOK>(O::set_input_hook, "OS2SETINPUTHOOK"),
        at<&OS2RELEASEINPUTHOOK>(O::release_input_hook, "OS2RELEASEINPUTHOOK"),
        at<&OS2COPY>(O::copy, "OS2COPY"),
        at<&OS2DELETE>(O::delete_file, "OS2DELETE"),
        at<&OS2RENAME>(O::rename, "OS2RENAME"),
        at<&OS2RMDIR>(O::remove_directory, "OS2RMDIR"),
        at<&OS2GETAPPTYPE>(O::get_app_type, "OS2GETAPPTYPE"),
    };
    return d;
}

} // namespace ordano::platform
