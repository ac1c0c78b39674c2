// SFGN: the general settings record and the user's identity.
#include <array>

#include "config/file/config_file.h"
#include "config/file/out_text.h"
#include "config/kestconf_exports.h"
#include "config/kestconf_state.h"
#include "config/last_error.h"
#include "config/message_ids.h"
#include "config/session/general_record.h"
#include "config/session/screen.h"

namespace ordano::config {

// Reads the file again even when a record is loaded, so changes made by SFGNSETINFO and not yet
// saved are lost. The hold count stays as it was.
BOOL WINAPI SFGNREADINFO() {
    clear_last_error();
    return read_general_record();
}

// Success leaves one hold, which SFGNCLOSEINFO gives back; a failed open adds none.
BOOL WINAPI SFGNOPENINFO() {
    clear_last_error();
    return open_general_record() != nullptr;
}

// Does not clear the last error, so an earlier failure can still be fetched afterwards.
BOOL WINAPI SFGNCLOSEINFO() {
    close_general_record();
    return TRUE;
}

BOOL WINAPI SFGNFREEINFO() {
    free_general_record();
    return TRUE;
}

BOOL WINAPI SFGNGETINFO(LPINT disk_space, LPINT backup_saving, LPINT backup, LPINT hide_header_files,
                        LPINT exit_windows, LPSTR template_directory, LPINT font_height,
                        LPINT font_width) {
    clear_last_error();
    return get_general_info(disk_space, backup_saving, backup, hide_header_files, exit_windows,
                            template_directory, font_height, font_width);
}

// A null pointer leaves its setting unchanged. The new values live in the record only, until
// SFWRITEKESTRANDINI writes them to the file.
BOOL WINAPI SFGNSETINFO(const INT* disk_space, const INT* backup_saving, const INT* backup,
                        const INT* hide_header_files, const INT* exit_windows,
                        LPCSTR template_directory) {
    clear_last_error();
    GeneralSettings* settings = open_general_record();
    if (!settings) return FALSE;
    if (disk_space) settings->disk_space = *disk_space;
    if (backup_saving) settings->backup_saving = *backup_saving;
    // Flags are reduced to TRUE or FALSE, so a passed 5 is stored as TRUE.
    if (backup) settings->backup = *backup ? TRUE : FALSE;
    if (hide_header_files) settings->hide_header_files = *hide_header_files ? TRUE : FALSE;
    if (exit_windows) settings->exit_windows = *exit_windows ? TRUE : FALSE;
    // Cut at the same 66 characters as the parser uses, so a long path does not change again when
    // it is read back.
    if (template_directory)
        settings->template_directory = std::string(in_text(template_directory).substr(
            0, std::min(in_text(template_directory).size(), kTemplateLength)));
    close_general_record();
    return TRUE;
}

// The name is copied out before the directory is looked up, so the caller has it even when the
// lookup fails. Without a directory buffer the lookup is skipped.
BOOL WINAPI SFGNGETUSERINFO(LPSTR user_name, LPSTR user_directory_out) {
    clear_last_error();
    SessionState& session = kestconf_state().session;
    copy_out(user_name, session.user_name, kUserNameBuffer);
    if (!user_directory_out) return TRUE;
    auto directory = user_directory(session.user_name);
    if (!directory) return fail_with(directory.error());
    copy_out(user_directory_out, *directory, kDirectoryBuffer);
    return TRUE;
}

// Changes the name alone: a loaded record stays, and the new name counts from the next lookup or
// read. Null changes nothing.
BOOL WINAPI SFGNSETUSERINFO(LPCSTR user_name) {
    if (user_name) kestconf_state().session.user_name = std::string(in_text(user_name).substr(
                       0, std::min(in_text(user_name).size(), kUserNameLength)));
    return TRUE;
}

} // namespace ordano::config
