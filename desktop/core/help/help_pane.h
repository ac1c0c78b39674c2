// What the program keeps of its help window besides its handle.
#pragma once

#include "winsys/win16_types.h"

namespace ordano::desktop {

struct HelpPane {
    HWND text_control = 0;   // the edit control that fills the window
    HCURSOR saved_cursor = 0; // the edit class's own cursor, put back when the window goes
    DWORD shown_topic = 0;   // the topic last asked for; 0 in a new window
};

} // namespace ordano::desktop
