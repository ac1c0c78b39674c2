// The state of one running Notepad: its windows, the file it edits, and
// what its dialogs were last given.
#pragma once

#include <string>

#include "winsys/kernel/modules/module_definition.h"
#include "winsys/win16_types.h"

namespace ordano::outside::notepad {

// The Open or Save As dialog while it runs.
struct FileDialogSession {
    bool saving = false;
    std::string pattern = "*.TXT"; // what the file list shows
    std::string start_name;        // Save As: the name offered
    std::string chosen;            // the full path, once OK accepted a name
};

struct FindRequest {
    std::string what;
    bool match_case = false;
};

struct NotepadState final : winsys::modules::ModuleState {
    HINSTANCE instance = 0;
    HWND frame = 0;
    HWND edit = 0;
    std::string path; // the full DOS path; empty while untitled
    FileDialogSession file_dialog;
    FindRequest find;
};

} // namespace ordano::outside::notepad
