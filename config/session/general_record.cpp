/*
 * Keeps the session's single general-settings record and counts its holds. Opening reads the
 * record if none is loaded and adds a hold, and closing takes one away but leaves the record
 * loaded for the next user. Reading again or freeing acts at once, whatever the count says.
 */
#include "config/session/general_record.h"

#include "config/file/out_text.h"
#include "config/kestconf_exports.h"
#include "config/kestconf_state.h"
#include "config/last_error.h"
#include "config/message_ids.h"
#include "config/session/screen.h"

namespace ordano::config {

// The old record is dropped on failure too, so a later open tries the file again and does not
// serve stale settings.
BOOL read_general_record() {
    SessionState& session = kestconf_state().session;
    auto loaded = load_general_settings();
    if (!loaded) {
        session.general.reset();
        return fail_with(loaded.error());
    }
    session.general = std::move(*loaded);
    return TRUE;
}

// The pointer leads into the session's own record, so changes through it are seen by later
// callers; it must not be used after free_general_record.
GeneralSettings* open_general_record() {
    SessionState& session = kestconf_state().session;
    if (!session.general && !read_general_record()) return nullptr;
    ++session.general_holds;
    return &*session.general;
}

void close_general_record() {
    SessionState& session = kestconf_state().session;
    // A close without an open is ignored, so the count never falls below zero.
    if (session.general_holds > 0) --session.general_holds;
}

void free_general_record() {
    SessionState& session = kestconf_state().session;
    session.general.reset();
    session.general_holds = 0;
}

BOOL get_general_info(LPINT disk_space, LPINT backup_saving, LPINT backup, LPINT hide_header_files,
                      LPINT exit_windows, LPSTR template_directory, LPINT font_height,
                      LPINT font_width) {
    const GeneralSettings* settings = open_general_record();
    if (!settings) return FALSE;
    set_out(disk_space, settings->disk_space);
    set_out(backup_saving, settings->backup_saving);
    set_out(backup, settings->backup);
    set_out(hide_header_files, settings->hide_header_files);
    set_out(exit_windows, settings->exit_windows);
    copy_out(template_directory, settings->template_directory, kDirectoryBuffer);
    // The screen height is asked for only when the caller wants a font size.
    if (font_height || font_width) {
        FontChoice font = choose_font(*settings, screen_height());
        set_out(font_height, font.height);
        set_out(font_width, font.width);
    }
    close_general_record();
    return TRUE;
}

} // namespace ordano::config
