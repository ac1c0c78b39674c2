// The actions a drop or a command hands on: the item action that moves,
// copies, restores or destroys the marked items and keeps the windows in
// step with the store; a service started with them, a document printed
// (service_and_print.cpp).
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

enum ActionMode : WORD { kActionMove = 1, kActionCopy = 2, kActionDestroy = 3, kActionRestore = 4 };

// At most one of target window and target item is given.
struct ActionRequest {
    HWND source = 0;
    HWND target_window = 0;
    HLOCAL target_item = 0;
    POINT point{};       // screen coordinates
    WORD mask = 0;       // kinds that take part
    DWORD location = 0;  // the destination when neither target is given
    WORD mode = kActionMove;
};

// Acts on the source's selected items of the mask that carry the transit
// mark. Holds the mouse and shows the wait cursor while it runs; both are
// given back at every end.
void item_action(DesktopState& s, const ActionRequest& request);
// The source's marked items dropped on a service item, or on the printer.
void drop_on_service(DesktopState& s, HWND source, HLOCAL service);
void drop_on_printer(DesktopState& s, HWND source, HLOCAL printer);

} // namespace ordano::desktop
