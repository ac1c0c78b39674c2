// What the desktop knows of the program it is starting and of those it
// follows: the launch in progress, the key playback, the open sequence, the
// temporary printer, the started OS/2 programs and the new files found after
// a program's end.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "shared/object_reference.h"
#include "winsys/windows.h"

namespace ordano::desktop {

// Bits of the switch flags recorded with message 1030.
constexpr WORD kSwitchRunOrActivate = 1;
constexpr WORD kSwitchFoundAsWindow = 2;
constexpr WORD kSwitchFoundInOs2List = 4;

// A program started in OS/2 mode (polled on timer 1).
struct Os2Program {
    WORD session = 0;
    WORD second_id = 0;
    HLOCAL item = 0; // 0 once its end was reported
    std::string name; // base name, at most 12 characters
    WORD switch_flags = 0;
};

// An entry the new-file scan found, for the Import dialog.
struct NewFile {
    std::string dos_name; // lower case
    WORD kind = 0;        // DOS file or DOS directory
};

struct OpenSequence {
    bool active = false;
    bool continued = false;
    HWND window = 0;
    int next_slot = 0;
};

struct TemporaryPrinter {
    bool set = false;
    std::string kept_device; // WIN.INI [windows] device before
    HLOCAL item = 0;         // whose program needed it
    HLOCAL shown_busy = 0;
};

struct LaunchState {
    // 1030, 1050: the program being started.
    std::string program_name;
    WORD switch_flags = 0;
    char application_type = 0;
    // 1039, 1042.
    bool in_progress = false;
    bool activate = false;
    // 1038, 1034, 1053, 1054.
    bool keys_pending = false;
    bool playback_wanted = false;
    HWND playback_target = 0;
    bool adopt_next_window = false;
    bool key_passer_timer = false;

    OpenSequence open_sequence;
    TemporaryPrinter printer;
    std::vector<Os2Program> os2_programs;
    std::vector<NewFile> new_files;     // in use while not empty
    int import_count = 0;               // items the Import dialog imported
    // Documents opened in their editor, by item, until the program ends: the
    // reference to close each with, also when its record lies in no window
    // (opened for another program) or its window went meanwhile.
    std::map<HLOCAL, ObjectReference> opened_documents;
};

} // namespace ordano::desktop
