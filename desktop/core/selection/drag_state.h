// The program-wide state of carrying items: a mouse drag or keyboard move,
// the keyboard copy mode, and a press that may become a drag.
#pragma once

#include "winsys/win16_types.h"

namespace ordano::desktop {

// Drop modes.
enum DropMode : int { kDropMove = 1, kDropCopy = 2 };

struct DragState {
    bool dragging = false; // a mouse drag or a keyboard move
    bool copying = false;  // the keyboard copy mode
    bool pressed = false;  // the button went down on a selected item
    int moves = 0;         // moves seen since the press, up to 5

    bool carrying() const { return dragging || copying; }
};

// A run of new objects from dropped templates (message 1049): where it
// stands, and what it works on.
struct TemplateRun {
    bool active = false;
    HWND source = 0;
    HWND target = 0;
    POINT point{}; // the next new item's centre, target client coordinates
    int slot = 0;  // the source slot to look at next
};

} // namespace ordano::desktop
