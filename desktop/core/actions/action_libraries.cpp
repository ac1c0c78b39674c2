#include "desktop/core/actions/action_libraries.h"

#include "desktop/core/library_binding.h"

namespace ordano::desktop {

bool load_action_libraries(const LinkedLibraries& links, ActionLibraries& c) {
    c.parser = LoadLibrary("KESTPARS.DLL");
    if (c.parser < 32) {
        c.parser = 0;
        return false;
    }
    using platform::ParserOrdinal;
    const bool bound =
        bind(c.parser, static_cast<WORD>(ParserOrdinal::expand), c.expand) &&
        bind(c.parser, static_cast<WORD>(ParserOrdinal::last_error), c.parse_error) &&
        bind(links.filing, 26, c.open_doc) && bind(links.filing, 16, c.find_header) &&
        bind(links.configuration, 18, c.check_switches) && bind(links.configuration, 89, c.program_from_command) &&
        bind(links.configuration, 154, c.is_runnable_extension) && bind(links.configuration, 91, c.st_empty) &&
        bind(links.configuration, 92, c.st_get) && bind(links.configuration, 78, c.sv_entry_from_desc) &&
        bind(links.configuration, 82, c.sv_get_entry) && bind(links.configuration, 5, c.tl_entry_from_desc) &&
        bind(links.configuration, 86, c.sv_write_selected) &&
        bind(links.hooks, "UIADDAPPLICATIONHOOK", c.add_application_hook) &&
        bind(links.hooks, "UIREMOVEAPPLICATIONHOOK", c.remove_application_hook) &&
        bind(links.hooks, "UIGETWINDOWFROMPROGRAM", c.window_from_program) &&
        bind(links.hooks, "UIGETNEXTTASKFILE", c.next_task_file) &&
        bind(links.hooks, "UIFILLEVENTBUFFER", c.fill_event_buffer);
    if (!bound) free_action_libraries(c);
    return bound;
}

void free_action_libraries(ActionLibraries& c) {
    if (c.parser >= 32) FreeLibrary(c.parser);
    c = ActionLibraries{};
}

} // namespace ordano::desktop
