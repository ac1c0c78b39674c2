// Opening an item: a window for places, compartments and DOS directories; a
// program for documents (their editor), DOS files, services and the printer.
#pragma once

#include <string>

#include "config/system/system_records.h"
#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Marks the item busy while it opens; the item, or 0 when nothing opened
// (the failure shown). `creation`: a new document, opened with the
// editor's creation commands and without a backup.
HLOCAL open_item(DesktopState& s, HWND window, HLOCAL item, bool creation);

// A document of a window opened in its editor (no busy mark or selection
// handled here); false when nothing was started (the failure shown).
// `owner` (when not the window itself) shows the messages and follows the
// program: a window that outlives the start.
bool open_document(DesktopState& s, HWND window, HLOCAL item, bool creation, HWND owner = 0);

// The object reference of an item in a window (path, header name, location).
ObjectReference item_reference(HWND window, HLOCAL item);

// The user's editor of a type key; false when none is set up.
bool find_editor(DesktopState& s, const TypeKey& key, config::EditorRecord& editor);
// A service of the service table, by its name.
struct ServiceEntry {
    char name[41] = {};
    char program[201] = {};
    char command[201] = {};
    char type[2] = {};
    INT needs_command_file = 0;
};
// False with the configuration library's error as the last error.
bool find_service(DesktopState& s, const std::string& title, ServiceEntry& entry);

// The item's contents file name in upper case; a file editor's always with its dot.
std::string contents_file_name(DesktopState& s, HWND window, HLOCAL item, bool file_editor);
// Makes a DOS directory ("C:\DOCS") the current drive and directory.
void make_current(const std::string& directory);

// The desktop window showing the directory of a location and path; 0 when none.
HWND find_window_by_path(DesktopState& s, DWORD location, const std::string& path);

} // namespace ordano::desktop
