// The change-icon dialog (template 1013): the user steps through the
// library's icons with Next and Previous and takes one with OK.
#pragma once

#include <map>

#include "winsys/kernel/modules/module_definition.h"
#include "winsys/windows.h"

namespace ordano::resources {

// Template and controls of the dialog.
inline constexpr WORD kChangeIconDialog = 1013;
inline constexpr int kIconPlace = 1613;
inline constexpr int kNextButton = 1432;
inline constexpr int kPreviousButton = 1433;
// Posted to itself once an icon is found: repaint the icon place.
inline constexpr WPARAM kRepaintIconCommand = 5000;
// The help topic of the dialog, and the commands by which the desktop's
// help window follows the dialog.
inline constexpr LPARAM kChangeIconTopic = 2049;
inline constexpr WPARAM kShowHelpTopicCommand = 2001;
inline constexpr WPARAM kRepeatHelpTopicCommand = 2002;
inline constexpr char kDesktopClass[] = "KESTRAND DESKTOP";

// One open dialog.
struct ChangeIconDialog {
    WORD kind = 0;
    int current = 0;   // the id OK returns
    int shown = 0;     // the last id whose icon was found, painted in the icon place
    HICON icon = 0;    // its icon, 0 when it has none
    int misses = 0;    // steps in a row that found no icon
    HWND desktop = 0;  // the desktop's main window, 0 when it was not running
};

struct KestlangState final : winsys::modules::ModuleState {
    HINSTANCE instance = 0;
    std::map<HWND, ChangeIconDialog> change_icon_dialogs;
};

// Runs dialog 1013 over `owner`; the chosen id, 0 on Cancel, -1 when the
// dialog cannot be made.
int WINAPI CHANGEICON(HWND owner, WORD kind, WORD current_id);
// Its procedure: the kind in the low word of the creation parameter, the
// current id in the high word.
BOOL CALLBACK CHANGEICONBOX(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace ordano::resources
