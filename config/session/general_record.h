// The general-settings record of the session: read on first need, held
// between open and close, dropped by free. These leave the error alone
// except to report their own failure.
#pragma once

#include "config/session/general_settings.h"
#include "winsys/win16_types.h"

namespace ordano::config {

// Reads [GENERAL] into the record (replacing it); FALSE with the reading error.
BOOL read_general_record();
// The record, read first when absent, with a hold; null on failure.
GeneralSettings* open_general_record();
void close_general_record();
void free_general_record();

// SFGNGETINFO's work: opens and closes the record itself.
BOOL get_general_info(LPINT disk_space, LPINT backup_saving, LPINT backup, LPINT hide_header_files,
                      LPINT exit_windows, LPSTR template_directory, LPINT font_height,
                      LPINT font_width);

} // namespace ordano::config
