// The program-wide state of carrying items: a mouse drag or keyboard move,
// the keyboard copy mode, and a press that may become a drag.
#pragma once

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

} // namespace ordano::desktop
