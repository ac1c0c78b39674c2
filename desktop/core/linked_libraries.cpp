#include "desktop/core/linked_libraries.h"

#include "desktop/core/library_binding.h"

namespace ordano::desktop {

namespace {

bool bind_filing(HINSTANCE l, FilingCalls& f) {
    return bind(l, 41, f.init) && bind(l, 39, f.exit) && bind(l, 19, f.get_error) && bind(l, 22, f.get_local_path) &&
           bind(l, 18, f.get_contents_name) && bind(l, 2, f.check_object_name) &&
           bind(l, 10, f.create_object_list) && bind(l, 21, f.get_next_object) &&
           bind(l, 14, f.delete_object_list) && bind(l, 25, f.open_div) && bind(l, 4, f.close_div) &&
           bind(l, 5, f.close_doc) && bind(l, 3, f.cleanup_waste) && bind(l, 1, f.change_user_name) && bind(l, 24, f.move_copy) &&
           bind(l, 15, f.destroy_object) &&
           bind(l, 8, f.create_keyword_list) && bind(l, 31, f.read_keyword_string) &&
           bind(l, 30, f.read_keyword_long) && bind(l, 27, f.read_header) &&
           bind(l, 17, f.forget_keyword_list);
}

bool bind_configuration(HINSTANCE l, ConfigCalls& s) {
    return bind(l, 34, s.get_error) && bind(l, 36, s.initialise) && bind(l, 35, s.write_ini) &&
           bind(l, 39, s.gn_get_info) && bind(l, 38, s.gn_set_info) && bind(l, 43, s.gn_get_user_info) &&
           bind(l, 44, s.gn_set_user_info) && bind(l, 115, s.ar_open) && bind(l, 116, s.ar_close) &&
           bind(l, 117, s.ar_first) && bind(l, 118, s.ar_next) && bind(l, 119, s.ar_get) && bind(l, 112, s.ar_entry_from_seq) &&
           bind(l, 80, s.sv_open) && bind(l, 81, s.sv_close) && bind(l, 84, s.sv_first) &&
           bind(l, 85, s.sv_next) && bind(l, 82, s.sv_get) && bind(l, 8, s.tl_open) && bind(l, 9, s.tl_close) &&
           bind(l, 10, s.tl_first) && bind(l, 11, s.tl_next) && bind(l, 12, s.tl_get) &&
           bind(l, 13, s.tl_get_run_entry) && bind(l, 47, s.dv_entry_from_type) && bind(l, 55, s.dv_get);
}

bool bind_hooks(HINSTANCE l, HookCalls& u) {
    return bind(l, "UIINITHOOKS", u.init_hooks) && bind(l, "UIEXITHOOKS", u.exit_hooks) &&
           bind(l, "UISETFILTER", u.set_filter) && bind(l, "UIISPLAYBACKFILTERSET", u.is_playback_filter_set);
}

} // namespace

bool load_linked_libraries(LinkedLibraries& links) {
    links.filing = LoadLibrary("KESTFIL.DLL");
    links.configuration = LoadLibrary("KESTCONF.DLL");
    links.hooks = LoadLibrary("KESTHOOK.DLL");
    const bool loaded = links.filing >= 32 && links.configuration >= 32 && links.hooks >= 32;
    if (loaded && bind_filing(links.filing, links.cf) && bind_configuration(links.configuration, links.sf) &&
        bind_hooks(links.hooks, links.ui))
        return true;
    free_linked_libraries(links);
    return false;
}

void free_linked_libraries(LinkedLibraries& links) {
    for (HINSTANCE* library : {&links.hooks, &links.filing, &links.configuration}) {
        if (*library >= 32) FreeLibrary(*library);
        *library = 0;
    }
}

bool bind_platform_entries(HINSTANCE platform, PlatformEntries& e) {
    FARPROC* slots[] = {&e.fill_event_buffer, &e.is_playback_filter_set, &e.set_filter, &e.execute_program,
                        &e.is_queue_empty,    &e.select_session,         &e.set_session, &e.set_input_hook,
                        &e.release_input_hook, &e.get_app_type};
    constexpr WORD kOrdinals[] = {2, 3, 4, 5, 6, 7, 8, 17, 18, 23};
    for (int i = 0; i < 10; ++i)
        if (!bind(platform, kOrdinals[i], *slots[i])) return false;
    return true;
}

} // namespace ordano::desktop
